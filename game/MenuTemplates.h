#pragma once
// The menus' templates: the boards (MenuBoardTemplates.h) and the menus made from templates when they
// are needed, registered under their resource paths; and the parts of the scene's own menus.

#include <vector>

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

void RegisterMenuTemplates(Engine& engine);
// Gives menu objects made early (and kept inactive, so that they have not woken) their parts; those in
// `dropping` come from above.
void BuildMenuObjectParts(Engine& engine, const std::vector<GameObject*>& menus,
                          const std::vector<GameObject*>& dropping);

}  // namespace fw::game
