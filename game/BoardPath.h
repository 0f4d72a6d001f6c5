#pragma once
// The keyframes of the path a board is carried along, in world space, read from the range's layout.
// It only holds them: the path animation that moves the board reads them from here.

#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fw::game {

class BoardPath final : public Component {
public:
    struct Key {
        float time;        // seconds from the start
        Vector3 position;  // world position of the stand at that time
    };

    std::vector<Key> keys;  // rising times
    bool loop = false;      // starts over at the end
};

}  // namespace fw::game
