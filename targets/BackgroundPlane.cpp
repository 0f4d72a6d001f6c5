#include "targets/BackgroundPlane.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshRenderer.h"

namespace fw::targets {

void BackgroundPlane::Awake() { renderer_ = GetComponent<MeshRenderer>(); }

void BackgroundPlane::Start() { ShowImage(texture); }

void BackgroundPlane::OnEnable() {
    if (Camera* c = backgroundCamera.get()) c->SetEnabled(true);
}

void BackgroundPlane::OnDisable() {
    if (Camera* c = backgroundCamera.get()) c->SetEnabled(false);
}

void BackgroundPlane::ShowImage(const TexturePtr& image) {
    shown_ = image;
    if (MeshRenderer* r = renderer_.get()) r->material().mainTexture = image;
    FitToCamera();
}

void BackgroundPlane::FitToCamera() {
    const Camera* c = backgroundCamera.get();
    if (!c) return;
    const Rect pixels = c->pixelRect();
    // A view shrunk to nothing keeps the shape it had.
    if (pixels.width < 1.0f || pixels.height < 1.0f) return;
    const float aspect = pixels.width / pixels.height;
    const float o = c->orthographicSize / kSizePerScale;
    transform().SetLocalScale({aspect * o, 1.0f, o});
    fittedAspect_ = aspect;
    fittedSize_ = c->orthographicSize;
}

void BackgroundPlane::LateUpdate() {
    const Camera* c = backgroundCamera.get();
    if (!c) return;
    const Rect pixels = c->pixelRect();
    if (pixels.height < 1.0f) return;
    if (pixels.width / pixels.height != fittedAspect_ || c->orthographicSize != fittedSize_) FitToCamera();
}

void BackgroundPlane::ShowBackgroundDefault() {
    if (shown_ != texture) ShowImage(texture);
}

void BackgroundPlane::ShowBackgroundCredits() {
    if (!credits_) credits_ = LoadTextureResource(engine().resources(), kCreditsTexture);
    ShowImage(credits_);
}

}  // namespace fw::targets
