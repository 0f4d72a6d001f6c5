#pragma once
// The ears of the scene, carried by the active camera. With several enabled, the one enabled last
// hears; with none, the listener stays where the last one was (at the origin at first).

#include "platform/Component.h"

namespace fw {

class AudioListener : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;    // becomes the active listener
    void OnDisable() override;   // hands back to the previously enabled one
};

}  // namespace fw
