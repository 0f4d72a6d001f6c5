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
    ReadPicturesAgain();
}

void BackgroundPlane::OnDisable() {
    if (Camera* c = backgroundCamera.get()) c->SetEnabled(false);
    LetPicturesGo();
}

namespace {
// A picture that can be read again from its file (its pixels are let go once uploaded anyway).
bool FromFile(const TexturePtr& t) { return t && t->dropPixelsOnceUploaded && !t->name.empty(); }
}  // namespace

// The backdrop's pictures fill the screen (a 2048-pixel picture is 11 MB with its mipmaps in the
// driver): a stage does not keep them.
void BackgroundPlane::LetPicturesGo() {
    if (!FromFile(texture) || (shown_ && !FromFile(shown_))) return;
    awayDefault_ = texture->name;
    awayShowingCredits_ = showingCredits();
    awayShown_ = shown_ && !awayShowingCredits_ && shown_ != texture ? shown_->name : std::string();
    texture = nullptr;
    credits_ = nullptr;
    shown_ = nullptr;
    if (MeshRenderer* r = renderer_.get()) r->material().mainTexture = nullptr;
}

void BackgroundPlane::ReadPicturesAgain() {
    if (awayDefault_.empty()) return;
    texture = LoadTextureResource(engine().resources(), awayDefault_);
    awayDefault_.clear();
    if (awayShowingCredits_) {
        ShowBackgroundCredits();
    } else if (!awayShown_.empty()) {
        ShowImage(LoadTextureResource(engine().resources(), awayShown_));
    } else {
        ShowImage(texture);
    }
    awayShown_.clear();
}

void BackgroundPlane::ShowImage(const TexturePtr& image) {
    shown_ = image;
    if (MeshRenderer* r = renderer_.get()) r->material().mainTexture = image;
    FitToCamera();
    FitPictureToView(image);
}

// Filling the view, a picture is read at no more than its own pixels per pixel of the view along
// either side: its mipmaps never reach for a level larger than twice the view. A picture from a file,
// not uploaded yet, is halved down to that (2048 x 1024 at 960 x 540: 1024 x 512, a quarter of the
// memory), as the mipmaps would have halved it.
void BackgroundPlane::FitPictureToView(const TexturePtr& image) {
    const Camera* c = backgroundCamera.get();
    if (!c || !FromFile(image) || image->pixels().empty()) return;
    const Rect view = c->pixelRect();
    if (view.width < 1.0f || view.height < 1.0f) return;
    while ((float(image->width()) >= 2.0f * view.width || float(image->height()) >= 2.0f * view.height) &&
           image->Halve()) {
        halvedFor_ = Vector2(view.width, view.height);
    }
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
    // A view grown past what a halved picture serves: the pictures are read again at its size.
    if (halvedFor_.x > 0.0f && (pixels.width > halvedFor_.x || pixels.height > halvedFor_.y)) {
        halvedFor_ = Vector2(0.0f);
        LetPicturesGo();
        ReadPicturesAgain();
    }
}

void BackgroundPlane::ShowBackgroundDefault() {
    if (shown_ != texture) ShowImage(texture);
}

void BackgroundPlane::ShowBackgroundCredits() {
    if (!credits_) credits_ = LoadTextureResource(engine().resources(), kCreditsTexture);
    ShowImage(credits_);
}

}  // namespace fw::targets
