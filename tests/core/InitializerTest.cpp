// Start-up helpers: the text table loaded before anything else wakes, the main camera, text places.
#include <string>

#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/Initializer.h"
#include "core/TextFormat.h"
#include "core/TranslationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"

namespace fw::test {
namespace {

// Reads the text language when it wakes, as a menu fetching its board texts would.
class LanguageReader : public Component {
public:
    void Awake() override { language = core::TranslationManager::Instance().usedLanguage(); }
    std::string language;
};

TEST(Initializer, LoadsTheDeviceLanguageBeforeOtherComponentsWake) {
    Engine engine;
    ASSERT_TRUE(engine.device().SetLanguageOverride("German"));
    LanguageReader* reader = nullptr;
    {
        // The batch holds back waking until it closes. The reader is created first, so it sees
        // German only if the initializer's waking is put ahead of creation order.
        CreationBatch batch(engine);
        reader = engine.CreateGameObject("Menu")->AddComponent<LanguageReader>();
        engine.CreateGameObject("Initializer")->AddComponent<core::Initializer>();
    }
    EXPECT_EQ(reader->language, "German");
    EXPECT_EQ(core::TranslationManager::Instance().GetText("HighScore"), "Rekord: {0}");
    // The translation table is shared by the whole test program, so English is put back for the
    // tests that follow.
    core::TranslationManager::Instance().LoadLanguage("English", engine.resources());
}

TEST(CameraManager, TheMainCameraIsTheOneTaggedMainCamera) {
    Engine engine;
    Camera* camera = nullptr;
    core::CameraManager* cameras = nullptr;
    {
        CreationBatch batch(engine);
        // Untagged and created first, so taking the first camera found would give the wrong one.
        engine.CreateGameObject("Other")->AddComponent<Camera>();
        GameObject* tagged = engine.CreateGameObject("View");
        tagged->SetTag("MainCamera");
        camera = tagged->AddComponent<Camera>();
        cameras = engine.CreateGameObject("CameraManager")->AddComponent<core::CameraManager>();
    }
    EXPECT_EQ(core::CameraManager::Instance(), cameras);
    EXPECT_EQ(cameras->MainCamera(), camera);
    // An explicit null is kept; the manager does not fall back to looking up the tag again.
    cameras->SetMainCamera(nullptr);
    EXPECT_EQ(cameras->MainCamera(), nullptr);
}

TEST(TextFormat, FillsNumberedPlacesAndLeavesTheRest) {
    EXPECT_EQ(core::FormatText("You won, {0} to {1}!", {"12", "7"}), "You won, 12 to 7!");
    EXPECT_EQ(core::FormatText("{1} then {0} then {1}", {"a", "b"}), "b then a then b");
    // Only a number with a matching argument is a place. With one argument, {2} is out of range
    // and stays, as do a name, empty braces and an unclosed brace.
    EXPECT_EQ(core::FormatText("{2} {x} {} {", {"a"}), "{2} {x} {} {");
    EXPECT_EQ(core::FormatText("", {}), "");
}

TEST(TextFormat, IntoAKeptBufferReplacesItsTextAndKeepsItsMemory) {
    std::string out = "the last text, long enough to live outside the string";
    const char* memory = out.data();
    core::FormatTextInto(out, "Distance bonus +{0}", {"12"});
    EXPECT_EQ(out, "Distance bonus +12");
    // The 18 characters fit in the capacity already there, so the address must not change; a short
    // starting text might have sat inside the string object, proving nothing.
    EXPECT_EQ(out.data(), memory);
}

}  // namespace
}  // namespace fw::test
