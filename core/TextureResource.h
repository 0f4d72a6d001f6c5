#pragma once
// Pictures that may be missing ("Opponents/Bjorn/Win_Parchment"): the PNG file of that name under the
// asset folder, or none, so that a board without its picture stays empty. A missing picture is
// reported once with its resource path. (The platform's LoadTextureResource stands in a white one.)

#include <string_view>

#include "platform/render/Texture.h"

namespace fw::core {

// Null when the picture does not exist (reported once per path) or cannot be read (reported each time).
// A picture still in use is shared, not read again: change none of its pixels or settings.
TexturePtr LoadTextureResource(std::string_view path);

}  // namespace fw::core
