/*
 * Copies the battery setting into the engine's frame-rate cap, where 0 means none.
 */
#include "core/BatteryMode.h"

#include "core/ConfigurationManager.h"
#include "platform/Engine.h"

namespace fw::core {

void BatteryMode::Awake() {
    configurationChanged_ = ConfigurationManager::Instance().OnConfigurationChanged.Subscribe([this] { Apply(); });
    Apply();
}

void BatteryMode::OnDestroy() {
    // Unsubscribed first, so that no later change of settings restores the cap.
    configurationChanged_.Reset();
    engine().time().frameRateCap = 0;
}

void BatteryMode::Apply() {
    engine().time().frameRateCap = ConfigurationManager::Instance().batteryMode() ? kFrameRate : 0;
}

}  // namespace fw::core
