#pragma once
// The HUD manager as the controls see it: whether the mouse stands in for the fingers, whether the
// bow zooms, the controls freeze while a message needs the screen, and showing or hiding the HUD.

#include <cstdint>

#include "platform/Component.h"
#include "platform/Event.h"

namespace fw::menus {

enum class GUIManagerEvent : int32_t { FreezeControls = 0, UnfreezeControls = 1 };

class GUIManager : public Component {
public:
    // ---- operations ---------------------------------------------------------------------------
    void FreezeControls();    // raises FreezeControls
    void UnfreezeControls();  // raises UnfreezeControls
    void ShowGUI() { isGUIShown = true; }
    void HideGUI() { isGUIShown = false; }

    // ---- fields -------------------------------------------------------------------------------
    bool useEditorControls = false;  // the mouse stands in for the fingers (desktop)
    bool useFOVChange = true;        // the bow zooms while held and drawn
    bool areControlsFrozen = false;
    bool isGUIShown = true;
    Event<GUIManagerEvent> onGuiManagerEvent;
};

}  // namespace fw::menus
