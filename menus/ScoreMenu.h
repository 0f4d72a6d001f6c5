#pragma once
// The result menu shown after the level's last stage is won.

#include "menus/ResultMenu.h"

namespace fw::menus {

class ScoreMenu : public ResultMenu {
public:
    void Awake() override { AwakeNamed("Score Menu"); }
};

}  // namespace fw::menus
