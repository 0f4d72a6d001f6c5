#pragma once
// The backdrop shown while no level scene is visible (behind the menus): one picture filling the view
// of an orthographic background camera, stretched to the screen's shape. The plane is a 10 × 10 mesh
// in its object's xz plane, the object turned so that its +y faces the camera; the camera is on while
// the backdrop is.

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Texture.h"

namespace fw {
class Camera;
class MeshRenderer;
}  // namespace fw

namespace fw::targets {

class BackgroundPlane : public Component {
public:
    static constexpr const char* kCreditsTexture = "Menus/Textures/CreditsBackground";
    static constexpr float kPlaneSize = 10.0f;      // the plane's mesh is this wide and deep
    static constexpr float kSizePerScale = 5.0f;    // orthographic size that a plane of scale 1 fills

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds the plane's renderer
    void Start() override;       // shows the default picture
    void OnEnable() override;    // the background camera with it; reads its pictures again
    void OnDisable() override;   // lets go of the pictures from files while a range is in view
    void LateUpdate() override;  // keeps the picture filling a view whose shape changed

    // ---- operations ---------------------------------------------------------------------------
    // The picture over the whole view of the background camera.
    void ShowImage(const TexturePtr& image);
    void ShowBackgroundDefault();
    void ShowBackgroundCredits();
    bool showingCredits() const { return shown_ && shown_ == credits_; }
    const TexturePtr& shownImage() const { return shown_; }

    // ---- fields -------------------------------------------------------------------------------
    TexturePtr texture;         // the default picture; set by the scene
    Ref<Camera> backgroundCamera;  // orthographic; set by the scene

private:
    void FitToCamera();
    void FitPictureToView(const TexturePtr& image);
    void LetPicturesGo();
    void ReadPicturesAgain();

    Ref<MeshRenderer> renderer_;
    TexturePtr shown_;
    TexturePtr credits_;        // loaded when first shown
    float fittedAspect_ = 0.0f;
    float fittedSize_ = 0.0f;
    Vector2 halvedFor_{0.0f, 0.0f};  // the view the pictures were last halved for; 0: none halved
    // While away: the pictures let go, read again from these paths on return.
    std::string awayDefault_, awayShown_;
    bool awayShowingCredits_ = false;
};

}  // namespace fw::targets
