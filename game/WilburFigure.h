#pragma once
// Wilbur the Novice as a small painted wooden figure with his bow: young and eager, ginger hair
// under a green felt cap, freckles, a madder-red tunic and a quiver on his back. A handful of
// vertex-coloured meshes, posed by an ArcherFigure; no colliders, so arrows fly through.

namespace fw {
class Engine;
class GameObject;
class Transform;
}  // namespace fw

namespace fw::game {

inline constexpr const char* kArcherFigureName = "ArcherFigure";

// Builds the figure under the archer's object, feet at its origin, facing its +z, and gives the
// archer there his arrows' colour.
GameObject* BuildWilburFigure(Engine& engine, Transform* archer);

}  // namespace fw::game
