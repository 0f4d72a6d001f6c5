/*
 * Publishes itself as the instance and finds the tagged main camera.
 */
#include "core/CameraManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw::core {

void CameraManager::Awake() {
    instance_ = this;
    GameObject* tagged = engine().FindWithTag("MainCamera");
    mainCamera_ = tagged ? tagged->GetComponent<Camera>() : nullptr;
}

void CameraManager::OnDestroy() {
    // A newer manager that took over stays published.
    if (instance_.get() == this) instance_.reset();
}

}  // namespace fw::core
