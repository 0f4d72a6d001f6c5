/*
 * Builds the shared boards on waking and keeps references to the picture and score boards, through
 * which the two setters fill them in later.
 */
#include "menus/ResultMenu.h"

#include "menus/StaticMenuBoard.h"
#include "menus/StaticMenuImageBoard.h"
#include "platform/GameObject.h"

namespace fw::menus {

void ResultMenu::AwakeNamed(const char* objectName) {
    MenuAwake();
    gameObject().SetName(objectName);
    opponentImageBoard = AddStaticImageMenuBoard(nullptr);
    scoreBoard = AddStaticMenuBoard(IconType::None, "Score", Size::Medium);
    AddCommandMenuBoard(IconType::Ok, Command::Ok);
}

void ResultMenu::SetOpponentPicture(TexturePtr image) {
    if (StaticMenuImageBoard* board = opponentImageBoard.get()) board->SetImage(std::move(image));
}

void ResultMenu::SetTexts(std::string_view text, TextAlignment alignment) {
    // Replaces the "Score" text given on waking; without a score board the call does nothing.
    if (StaticMenuBoard* board = scoreBoard.get()) board->SetText(text, alignment);
}

}  // namespace fw::menus
