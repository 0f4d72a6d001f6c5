/*
 * Builds a loading menu with one spinning board, whose slider travels down into view because its
 * offset is negative.
 */
#include "menus/LoadingMenuNoPortrait.h"

#include "menus/SpinningMenuBoard.h"
#include "platform/GameObject.h"

namespace fw::menus {

void LoadingMenuNoPortrait::Awake() {
    MenuAwake();
    gameObject().SetName("LoadingMenuNoPortrait");
    // Set after MenuAwake, which puts the default offset back.
    shownOffset = -1.5f;
    autoAdjustMiddlePole = false;
    spinningMenuBoard = AddSpinningMenuBoard("Loading", IconType::None);
}

}  // namespace fw::menus
