#pragma once
// Pictures that may be missing ("Opponents/Bjorn/Win_Parchment"): the PNG file of that name under the
// asset folder, or none, so that a board without its picture stays empty. (The platform's
// LoadTextureResource reports a missing picture and stands in a white one instead.)

#include <string_view>

#include "platform/render/Texture.h"

namespace fw::core {

// Null, without a message, when the picture does not exist; an unreadable file is reported. A picture
// still in use is shared, not read again: change none of its pixels or settings.
TexturePtr LoadTextureResource(std::string_view path);

}  // namespace fw::core
