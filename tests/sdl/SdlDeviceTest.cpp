/*
 * Checks how SDL's list of preferred locales becomes locale names, and that a Device backed by
 * SdlDevice reports the language the environment asks for.
 */
#include "platform/sdl/SdlDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fw {
namespace {

TEST(SdlDeviceTest, SdlLocalesBecomeLocaleNames) {
    char de[] = "de", at[] = "AT", en[] = "en", zh[] = "zh", tw[] = "TW";
    SDL_Locale list[] = {{de, at}, {en, nullptr}, {zh, tw}, {nullptr, nullptr}};
    EXPECT_EQ(SdlDevice::LocaleNames(list), (std::vector<std::string>{"de_AT", "en", "zh_TW"}));
    EXPECT_TRUE(SdlDevice::LocaleNames(nullptr).empty());
}

TEST(SdlDeviceTest, TheSystemsLanguageReachesTheDevice) {
    // SDL reads the environment's locale on this system.
    const char* keep = std::getenv("LANGUAGE");
    // Copied before setenv, because getenv's pointer may not outlive a change to the environment;
    // the test puts this value back at the end.
    std::string saved = keep ? keep : "";
    setenv("LANGUAGE", "it_IT:en_US", 1);
    Device device;
    device.SetBackend(std::make_unique<SdlDevice>(false));
    EXPECT_EQ(device.language(), "Italian");
    EXPECT_FALSE(device.canVibrate());
    if (keep) {
        setenv("LANGUAGE", saved.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }
}

}  // namespace
}  // namespace fw
