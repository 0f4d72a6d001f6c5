#pragma once
// The tutorial level's script: the shooting film, a message before each step, the three targets.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace fw::menus {

// Stand-in: the script is still to come. So that no one is stranded in an empty tutorial, starting it
// counts as completing it: a first-time player goes straight on to the first opponent's first stage,
// and anyone else back to the main menu.
class TutorialProcess : public Component {
public:
    // Takes over pausing, shooting and the end of the level.
    void StartTutorial(Transform* cameraTransform);

    bool isStarted = false;
};

}  // namespace fw::menus
