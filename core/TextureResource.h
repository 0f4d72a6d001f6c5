#pragma once
// Pictures by resource path ("Opponents/Bjorn/Win_Parchment"): the PNG file of that name under the
// asset folder, or none when there is no such file.

#include <string_view>

#include "platform/render/Texture.h"

namespace fw::core {

// Null, without a message, when the picture does not exist; an unreadable file is reported.
TexturePtr LoadTextureResource(std::string_view path);

}  // namespace fw::core
