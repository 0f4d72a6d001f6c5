/*
 * Keeps the image in the render system's list while it is enabled; without a render system both
 * hooks do nothing.
 */
#include "platform/render/ScreenImage.h"

#include "platform/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace fw {

void ScreenImage::OnEnable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Add(this);
}

void ScreenImage::OnDisable() {
    if (auto* rs = RenderSystem::Of(engine())) rs->Remove(this);
}

}  // namespace fw
