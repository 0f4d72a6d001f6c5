#pragma once
// The menus made from templates when they are needed, registered under their resource paths.

namespace fw {
class Engine;
}

namespace fw::game {

void RegisterMenuTemplates(Engine& engine);

}  // namespace fw::game
