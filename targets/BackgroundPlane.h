#pragma once
// The backdrop shown while no level scene is visible: the default one, or the credits one.

#include "platform/Component.h"

namespace fw::targets {

// Stand-in: the backdrop pictures are still to come; only the choice is kept.
class BackgroundPlane : public Component {
public:
    void ShowBackgroundDefault() { showingCredits = false; }
    void ShowBackgroundCredits() { showingCredits = true; }

    bool showingCredits = false;
};

}  // namespace fw::targets
