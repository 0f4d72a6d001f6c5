/*
 * Fills the review prompt with a message and three answers; the back key is tied to Later, so
 * backing out neither rates nor declines.
 */
#include "menus/AskForReviewMenu.h"

#include "menus/CommandMenuBoard.h"
#include "platform/GameObject.h"

namespace fw::menus {

void AskForReviewMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Ask for Review Menu");
    AddStaticMenuBoard(IconType::None, "AskForReviewMessage", Size::Medium);
    AddCommandMenuBoard(IconType::Ok, Command::Ok);
    if (CommandMenuBoard* later = AddCommandMenuBoard(IconType::Restart, Command::Later)) later->answersBackKey = true;
    AddCommandMenuBoard(IconType::Quit, Command::Never);
}

}  // namespace fw::menus
