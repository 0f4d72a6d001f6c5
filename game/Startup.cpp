/*
 * Applies the parsed options to the engine and the global services, stopping at a refused
 * language. The settings store is reset last, once the data folder it works in is set.
 */
#include "game/Startup.h"

#include <random>

#include "core/ConfigurationManager.h"
#include "game/CommandLine.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace fw::game {

bool ApplyStartupOptions(Engine& engine, const Options& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    Random::Seed(options.seed ? *options.seed : std::random_device{}());
    // Returning here leaves the control scheme and the settings store untouched.
    if (!options.language.empty() && !engine.device().SetLanguageOverride(options.language)) return false;
    if (auto scheme = Input::ControlSchemeFromName(options.controls)) engine.input().SetControlScheme(*scheme);
    core::ConfigurationManager::Reset(core::ConfigurationManager::Setup{
        .deviceCanVibrate = engine.device().canVibrate(),
    });
    return true;
}

}  // namespace fw::game
