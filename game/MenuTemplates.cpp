#include "game/MenuTemplates.h"

#include "menus/LeftRightMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "menus/ShowFingerControlAlternativeMenu.h"
#include "menus/ShowKeepTargetUpMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

namespace {

template <typename T>
void RegisterMenu(Engine& engine, const char* path, const char* objectName) {
    if (engine.HasTemplate(path)) return;
    engine.RegisterTemplate(path, [objectName](Engine& e) {
        GameObject* menu = e.CreateGameObject(objectName);
        menu->AddComponent<T>();
        return menu;
    });
}

}  // namespace

void RegisterMenuTemplates(Engine& engine) {
    RegisterMenu<menus::LeftRightMenu>(engine, "Menus/LeftRightMenu", "LeftRightMenu");
    RegisterMenu<menus::ShowKeepTargetUpMenu>(engine, "Menus/ShowKeepTargetUpMenu", "ShowKeepTargetUpMenu");
    RegisterMenu<menus::ShowFingerControlAlternativeMenu>(engine, "Menus/ShowFingerControlAlternativeMenu",
                                                          "ShowFingerControlAlternativeMenu");
    RegisterMenu<menus::QuitYesNoMenu>(engine, "Menus/QuitYesNoMenu", "QuitYesNoMenu");
}

}  // namespace fw::game
