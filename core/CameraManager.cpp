#include "core/CameraManager.h"

namespace fw::core {

Ref<CameraManager> CameraManager::instance_;

void CameraManager::Awake() {
    instance_ = this;
    mainCamera_ = Camera::main();
}

void CameraManager::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

}  // namespace fw::core
