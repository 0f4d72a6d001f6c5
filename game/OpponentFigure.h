#pragma once
// An opponent as a small painted wooden figure with his bow, drawn from his look (OpponentLook.h):
// his build, skin, hair and beard, spectacles, freckles, clothes, collar, hat and bow. A handful of
// vertex-coloured meshes, posed by an ArcherFigure; no colliders, so arrows fly through.

#include <string>

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

struct OpponentLook;

inline constexpr const char* kArcherFigureName = "ArcherFigure";

// Builds the figure under the archer's object, feet at its origin, facing its +z (its ArcherFigure's
// lookName tells whose it is), and gives the archer there his arrows' colour.
GameObject* BuildOpponentFigure(Engine& engine, Transform* archer, const OpponentLook& look);
// Puts the level's opponent's figure under the computer archer of the persistent scene, in place of
// whoever stood there; nothing when he is already there.
void DressOpponent(Engine& engine, const std::string& level);

}  // namespace fw::game
