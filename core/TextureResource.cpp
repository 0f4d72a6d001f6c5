/*
 * Finds a texture by resource path, first among the shared ones and then as a PNG file, and gives
 * null without an engine.
 */
#include "core/TextureResource.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/render/ImageFile.h"

namespace fw::core {

TexturePtr LoadTextureResource(std::string_view path) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    if (TexturePtr shared = engine->resources().SharedTexture(path)) return shared;
    auto file = engine->resources().Locate(path, {".png"});
    if (!file) {
        engine->resources().ReportMissing(path);  // once per path
        return nullptr;
    }
    TexturePtr texture = LoadTexture(*file);
    if (!texture) return nullptr;
    // Reached only after a successful read, so a failed one is tried again next time.
    texture->name = std::string(path);
    engine->resources().ShareTexture(path, texture);
    return texture;
}

}  // namespace fw::core
