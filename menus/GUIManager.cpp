#include "menus/GUIManager.h"

namespace fw::menus {

void GUIManager::FreezeControls() {
    areControlsFrozen = true;
    onGuiManagerEvent.Raise(GUIManagerEvent::FreezeControls);
}

void GUIManager::UnfreezeControls() {
    areControlsFrozen = false;
    onGuiManagerEvent.Raise(GUIManagerEvent::UnfreezeControls);
}

}  // namespace fw::menus
