/*
 * Hands the device's reported language and the engine's resources to the translation manager on
 * waking.
 */
#include "core/Initializer.h"

#include "core/TranslationManager.h"
#include "platform/Engine.h"

namespace fw::core {

void Initializer::Awake() {
    TranslationManager::Instance().LoadLanguage(engine().device().language(), engine().resources());
}

}  // namespace fw::core
