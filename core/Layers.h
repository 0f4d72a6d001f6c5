#pragma once
// Render and physics layers of the game's objects.

#include <cstdint>

namespace fw::core {

class Layers {
public:
    enum class Layer : int32_t {
        Default = 0,
        TransparentFX = 1,
        Ignore_Raycast = 2,
        Bultin_3 = 3,
        Water = 4,
        Builtin_5 = 5,
        Builtin_6 = 6,
        Builtin_7 = 7,
        PlayerBow = 8,      // the player's bow while it is out, and the arrow on it
        ScoreBar = 20,
        Menu = 21,          // menu boards: touches are ray-tested against this layer alone
        MenuBackground = 22,
    };

    // The bit of one layer: 1 shifted left by (layer modulo 32).
    static constexpr int32_t Mask(Layer layer) {
        return int32_t(uint32_t(1) << (uint32_t(int32_t(layer)) % 32u));
    }
};

}  // namespace fw::core
