/*
 * Loading menu made of a picture board and a spinning text board, both created once and refilled
 * at every Show. The two-argument Show finds the current level's picture and text and hands them
 * to the four-argument one, which fills the boards and then goes through LoadingMenu, so the shown
 * time restarts as well.
 */
#include "menus/LoadingMenuPortrait.h"

#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/TextureResource.h"
#include "core/TranslationManager.h"
#include "menus/SpinningMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fw::menus {

namespace {

const char* IntroKey(core::Level level) {
    switch (level) {
        case core::Level::Wilbur: return "WilburTheNovice";
        case core::Level::Bjorn: return "BjornTheMighty";
        case core::Level::Fitzroy: return "FitzroyTheSwift";
        case core::Level::Albert: return "AlbertTheAccurate";
        case core::Level::Leonard: return "LeonardTheAble";
        // A level without an entry here, such as the tutorial, gets the empty key.
        default: return "";
    }
}

}  // namespace

void LoadingMenuPortrait::Awake() {
    MenuAwake();
    gameObject().SetName("LoadingMenuPortrait");
    opponentImageBoard = AddStaticImageMenuBoard(nullptr);
    spinningMenuBoard = AddSpinningMenuBoard("Loading", IconType::None);
}

void LoadingMenuPortrait::Show(float delay, std::function<void()> onComplete) {
    core::LevelsManager* levels = core::Singletons::levelsManager();
    const core::Level level = levels ? levels->level : core::Level::Wilbur;
    const std::string levelName(core::LevelName(level));
    const std::string path = "Opponents/" + levelName + "/Intro_Parchment";
    TexturePtr image = core::LoadTextureResource(path);
    // A missing picture is only logged: the menu is still shown, and the board is handed a null
    // image.
    if (!image) Log::Message("Couldn't find intro image for " + levelName + " at " + path);
    Show(std::move(image), core::TranslationManager::Instance().GetText(IntroKey(level)), delay, std::move(onComplete));
}

void LoadingMenuPortrait::Show(TexturePtr image, std::string text, float delay, std::function<void()> onComplete) {
    if (SpinningMenuBoard* board = spinningMenuBoard.get()) board->SetText(text, TextAlignment::Left);
    if (StaticMenuImageBoard* board = opponentImageBoard.get()) board->SetImage(std::move(image));
    LoadingMenu::Show(delay, std::move(onComplete));
}

}  // namespace fw::menus
