/*
 * Advances an offset by frame time and hands it to the base class.
 */
#include "targets/TextureScroll.h"

#include "platform/Time.h"

#include <cmath>

namespace fw::targets {

void TextureScroll::Update() {
    offset += direction * (time().deltaTime * kSpeedScale * speed);
    // 1.05 becomes 0.05.
    offset -= Vector2(std::floor(offset.x), std::floor(offset.y));
    SetTextureOffset(offset);
}

}  // namespace fw::targets
