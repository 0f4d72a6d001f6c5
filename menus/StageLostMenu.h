#pragma once
// The result menu shown after a lost stage.

#include "menus/ResultMenu.h"

namespace fw::menus {

class StageLostMenu : public ResultMenu {
public:
    void Awake() override { AwakeNamed("Stage Lost Menu"); }
};

}  // namespace fw::menus
