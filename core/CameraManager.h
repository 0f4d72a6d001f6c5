#pragma once
// Holds the camera that currently shows the player's view: the scenery camera, or the chase camera
// of the player's arrow while a shot is watched.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"

namespace fw::core {

class CameraManager : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;      // publishes itself; takes the camera tagged "MainCamera"
    void OnDestroy() override;  // withdraws itself

    // ---- operations ---------------------------------------------------------------------------
    static CameraManager* Instance() { return instance_.get(); }
    Camera* MainCamera() const { return mainCamera_.get(); }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

private:
    static Ref<CameraManager> instance_;
    Ref<Camera> mainCamera_;
};

}  // namespace fw::core
