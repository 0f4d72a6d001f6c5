#pragma once
// The pictures behind the menus while no range is shown ("Menus/Textures/MenuBackground", and
// "Menus/Textures/CreditsBackground" behind the credits): landscapes, 2:1, stretched to the screen.

#include "tools/art/Pictures.h"

namespace fw::art {

inline constexpr int kBackdropWidth = 2048;
inline constexpr int kBackdropHeight = 1024;

Picture MenuBackground();
Picture CreditsBackground();

}  // namespace fw::art
