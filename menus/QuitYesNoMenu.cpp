/*
 * Builds the question and its two answers on waking; the answers are plain command boards, so no
 * handling is needed here.
 */
#include "menus/QuitYesNoMenu.h"

#include "platform/GameObject.h"

namespace fw::menus {

void QuitYesNoMenu::Awake() {
    MenuAwake();
    gameObject().SetName("Quit yes/no Menu");
    AddStaticMenuBoard(IconType::Question, "Quit?", Size::Medium);
    AddCommandMenuBoard(IconType::Quit, Command::Quit);
    AddCommandMenuBoard(IconType::Restart, Command::Back);
}

}  // namespace fw::menus
