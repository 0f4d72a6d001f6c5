/*
 * Checks that the battery mode setting holds the engine's frame rate to a lower cap. The setting
 * goes from the store to the BatteryMode component, which takes it up when added and again when a
 * change is announced, and from there to the engine's frameRateCap, where 0 is no cap. The fixture
 * points the store at its own folder before a test begins and resets it before that folder goes.
 */
#include "core/BatteryMode.h"

#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "core/ConfigurationManager.h"
#include "platform/Engine.h"
#include "SettingsFolder.h"

namespace fw::core {
namespace {

class BatteryModeTest : public ::testing::Test {
protected:
    BatteryModeTest() { Restart(); }
    ~BatteryModeTest() override { ConfigurationManager::Reset(); }

    // A new run of the game on the same data folder: the settings are read from the files again.
    ConfigurationManager& Restart() {
        test::UseSettingsIn(folder.path());
        return ConfigurationManager::Instance();
    }
    GameObject* AddBatteryMode() {
        GameObject* object = engine.CreateGameObject("TimeManager");
        object->AddComponent<BatteryMode>();
        return object;
    }

    test::TempFolder folder;
    Engine engine;
};

TEST_F(BatteryModeTest, TheKeptSettingCapsTheFrameRateFromTheFirstFrame) {
    ConfigurationManager::Instance().SetBatteryMode(true);
    // The store is built anew, so the component gets the value from the file, not from memory.
    Restart();
    AddBatteryMode();
    EXPECT_EQ(engine.time().frameRateCap, BatteryMode::kFrameRate);
    EXPECT_EQ(engine.time().targetFrameRate, 60) << "the game still asks for 60; the cap holds it to 30";
}

TEST_F(BatteryModeTest, ATurnOfTheBoardTakesEffectOnceTheChangeIsAnnouncedAndDestroyingLiftsTheCap) {
    GameObject* object = AddBatteryMode();
    EXPECT_EQ(engine.time().frameRateCap, 0) << "off on a first run";
    ConfigurationManager& settings = ConfigurationManager::Instance();
    // On, off and on again: the cap is seen to move both ways and is in force when the object is
    // destroyed.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        ASSERT_TRUE(settings.SetBoolSetting("batteryMode", on));  // what an on/off board does
        settings.SendOnConfigurationChangedEvent();
        EXPECT_EQ(engine.time().frameRateCap, on ? BatteryMode::kFrameRate : 0);
    }
    engine.Destroy(object);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.time().frameRateCap, 0);
    settings.SendOnConfigurationChangedEvent();  // reaches nothing that is gone
    EXPECT_EQ(engine.time().frameRateCap, 0);
}

}  // namespace
}  // namespace fw::core
