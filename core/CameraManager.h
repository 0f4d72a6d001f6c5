#pragma once
// Holds the camera that currently shows the player's view.

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"

namespace fw::core {

class CameraManager : public Component {
public:
    void Awake() override;  // becomes the instance; the main camera is the one tagged "MainCamera"
    void OnDestroy() override;

    static CameraManager* Instance() { return instance_.get(); }

    Camera* MainCamera() const { return mainCamera_.get(); }
    // Written by the arrow when the chase camera takes over, and by the bow when the view returns.
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

private:
    Ref<Camera> mainCamera_;
    static inline Ref<CameraManager> instance_;
};

}  // namespace fw::core
