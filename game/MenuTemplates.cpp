/*
 * Registers a builder for each menu under its resource path, and gives parts to menus that exist
 * already. A registered builder runs only when the engine makes a copy: it creates the root, hangs
 * the parts below it and then adds the menu component. The templates share one look cache, so
 * their meshes and materials are made once, when the first menu is built. BuildMenuObjectParts
 * uses a cache of its own and adds no menu component.
 */
#include "game/MenuTemplates.h"

#include <memory>

#include "game/MenuBoardTemplates.h"
#include "game/MenuLook.h"
#include "game/MenuParts.h"
#include "menus/AskForReviewMenu.h"
#include "menus/AskForReviewProcess.h"
#include "menus/CalibrateMenu.h"
#include "menus/CalibrationConfirmMenu.h"
#include "menus/CalibrationResetConfirmMenu.h"
#include "menus/FingerControlTutorialMenu.h"
#include "menus/LeftRightMenu.h"
#include "menus/QuitYesNoMenu.h"
#include "menus/ResumeMenu.h"
#include "menus/SettingsMenu.h"
#include "menus/ShowFingerControlAlternativeMenu.h"
#include "menus/ShowHowToShootMenu.h"
#include "menus/ShowKeepTargetUpMenu.h"
#include "menus/TutorialMenu.h"
#include "menus/ViewControlsMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::game {

namespace {

template <typename T>
void RegisterMenu(Engine& engine, const std::shared_ptr<MenuLookCache>& look, const char* path,
                  const char* objectName) {
    // The first registration of a path stays. If RegisterMenuTemplates runs again on the same
    // engine, the builders already there keep their old cache and the new one is dropped.
    if (engine.HasTemplate(path)) return;
    // The lambda holds the cache by shared pointer, which keeps it alive after registration ends,
    // but objectName only as a bare pointer: pass a string literal or something else that outlives
    // the engine's templates.
    engine.RegisterTemplate(path, [look, objectName](Engine& e) {
        GameObject* menu = e.CreateGameObject(objectName);
        BuildMenuParts(e, *menu, look->Get());
        // Added after the parts, because the menu component looks for them when it wakes.
        menu->AddComponent<T>();
        return menu;
    });
}

}  // namespace

void RegisterMenuTemplates(Engine& engine) {
    RegisterMenuBoardTemplates(engine);
    auto look = std::make_shared<MenuLookCache>();
    RegisterMenu<menus::LeftRightMenu>(engine, look, "Menus/LeftRightMenu", "LeftRightMenu");
    RegisterMenu<menus::ShowKeepTargetUpMenu>(engine, look, "Menus/ShowKeepTargetUpMenu", "ShowKeepTargetUpMenu");
    RegisterMenu<menus::ShowFingerControlAlternativeMenu>(engine, look, "Menus/ShowFingerControlAlternativeMenu",
                                                          "ShowFingerControlAlternativeMenu");
    RegisterMenu<menus::ShowHowToShootMenu>(engine, look, "Menus/ShowHowToShootMenu", "ShowHowToShootMenu");
    RegisterMenu<menus::TutorialMenu>(engine, look, "Menus/TutorialMenu", "TutorialMenu");
    RegisterMenu<menus::QuitYesNoMenu>(engine, look, "Menus/QuitYesNoMenu", "QuitYesNoMenu");
    RegisterMenu<menus::SettingsMenu>(engine, look, "Menus/SettingsMenu", "SettingsMenu");
    RegisterMenu<menus::ViewControlsMenu>(engine, look, "Menus/ViewControlsMenu", "ViewControlsMenu");
    RegisterMenu<menus::CalibrateMenu>(engine, look, "Menus/CalibrateMenu", "CalibrateMenu");
    RegisterMenu<menus::CalibrationConfirmMenu>(engine, look, "Menus/CalibrationConfirmMenu",
                                                "CalibrationConfirmMenu");
    RegisterMenu<menus::CalibrationResetConfirmMenu>(engine, look, "Menus/CalibrationResetConfirmMenu",
                                                     "CalibrationResetConfirmMenu");
    RegisterMenu<menus::FingerControlTutorialMenu>(engine, look, "Menus/FingerControlTutorialMenu",
                                                   "FingerControlTutorialMenu");
    RegisterMenu<menus::ResumeMenu>(engine, look, "Menus/ResumeMenu", "ResumeMenu");
    // The path comes from the review process's own constant, so both use the same one.
    RegisterMenu<menus::AskForReviewMenu>(engine, look, menus::AskForReviewProcess::kMenuTemplate, "AskForReviewMenu");
}

void BuildMenuObjectParts(Engine& engine, const std::vector<GameObject*>& menus,
                          const std::vector<GameObject*>& dropping) {
    // Lives only for this call; the renderers hold shared pointers to the meshes and materials,
    // which therefore outlast it.
    MenuLookCache look;
    for (GameObject* menu : menus) {
        // Null entries are skipped, and the look isn't made until a menu needs it.
        if (menu) BuildMenuParts(engine, *menu, look.Get());
    }
    // Keep the two lists apart: a menu in both would get two sets of parts.
    for (GameObject* menu : dropping) {
        if (menu) BuildMenuParts(engine, *menu, look.Get(), MenuHanging::Dropping);
    }
}

}  // namespace fw::game
