#pragma once
// Points the settings store at a data folder of the test's own, as a fresh start of the game there
// would: whatever the folder holds is read, and every save goes there.

#include <filesystem>
#include <utility>

#include "core/ConfigurationManager.h"

namespace fw::test {

inline constexpr const char* kTestSavePassword = "a test password, not the game's";

inline void UseSettingsIn(const std::filesystem::path& folder) {
    core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder;
    setup.savePassword = kTestSavePassword;
    core::ConfigurationManager::Reset(std::move(setup));
}

}  // namespace fw::test
