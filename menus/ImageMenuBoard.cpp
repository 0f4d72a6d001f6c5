/*
 * Sets up the static board with no content of its own, then puts the named picture on the material
 * of its screen.
 */
#include "menus/ImageMenuBoard.h"

#include <string>

#include "core/TextureResource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fw::menus {

void ImageMenuBoard::Initialize(Menu* parentMenu, std::string_view imageName) {
    StaticMenuBoard::Initialize(parentMenu, nullptr, {});
    const std::string path = "Menus/Textures/" + std::string(imageName);
    TexturePtr picture = core::LoadTextureResource(path);
    // Leaves before the material is touched, since a null texture would replace what the template
    // put there.
    if (!picture) {
        engine().resources().ReportMissing(path);
        return;
    }
    Transform* screen = transform().Find("ImageScreen");
    if (auto* renderer = screen ? screen->gameObject().GetComponent<MeshRenderer>() : nullptr) {
        renderer->material().mainTexture = std::move(picture);
    }
}

}  // namespace fw::menus
