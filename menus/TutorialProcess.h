#pragma once
// The tutorial level's script: the shooting film, a message before each step, the three targets.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace fw::menus {

// Stand-in: the whole script is still to come; it only remembers that it was started.
class TutorialProcess : public Component {
public:
    // Takes over pausing, shooting and the end of the level.
    void StartTutorial(Transform* cameraTransform);

    bool isStarted = false;
};

}  // namespace fw::menus
