/*
 * Adds the group picture, a score board and Ok, and lets the owner replace the score text later.
 */
#include "menus/TotalGameScoreMenu.h"

#include "core/TextureResource.h"
#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::menus {

void TotalGameScoreMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Total Game Score Menu");
    constexpr const char* kGroupShot = "Menus/Textures/GroupShot";
    TexturePtr group = core::LoadTextureResource(kGroupShot);
    if (!group) engine().resources().ReportMissing(kGroupShot);
    // A picture that fails to load is reported, yet its board is asked for all the same.
    opponentsImageBoard = AddStaticImageMenuBoard(std::move(group));
    scoreBoard = AddStaticMenuBoard(IconType::None, "Score", Size::Medium);
    AddCommandMenuBoard(IconType::Ok, Command::Ok);
}

// Needs Awake to have run: without a score board the text is dropped, not kept for later.
void TotalGameScoreMenu::SetTexts(std::string_view text, TextAlignment alignment) {
    if (StaticMenuBoard* board = scoreBoard.get()) board->SetText(text, alignment);
}

}  // namespace fw::menus
