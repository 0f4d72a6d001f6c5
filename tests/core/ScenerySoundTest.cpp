// A sound in the scenery starts when the main camera comes near, and not in the first second.
#include "core/ScenerySound.h"

#include <gtest/gtest.h>

#include "SoundTestScene.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"

namespace fw::core {
namespace {

// The brook stands at the origin and the camera moves along z, so the camera's z is its distance
// from the sound. The inherited scene is built first, so the engine and its recorder are ready in
// this constructor.
class ScenerySoundTest : public ::testing::Test, protected test::SoundTestScene {
protected:
    ScenerySoundTest() {
        camera = engine.CreateGameObject("Camera");
        camera->SetTag("MainCamera");
        GameObject* g = engine.CreateGameObject("Brook");
        g->transform().SetPosition({0, 0, 0});
        player = g->AddComponent<AudioSource>();
        // Long enough to be still playing when the camera walks away a few frames after the start.
        player->SetClip(test::SineClip("brook", 5.0));
        player->SetSpatial(true);
        source = g->AddComponent<SoundSource>();
        scenery = g->AddComponent<ScenerySound>();
    }

    GameObject* camera = nullptr;
    AudioSource* player = nullptr;
    SoundSource* source = nullptr;
    ScenerySound* scenery = nullptr;
};

TEST_F(ScenerySoundTest, StaysSilentFarAwayAndStartsWhenTheCameraComesNear) {
    camera->transform().SetPosition({0, 0, 40});
    // 90 frames are 1.5 seconds, past the opening wait, so the silence here is due to distance
    // alone.
    Frames(90);
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(rec->plays().empty());
    // The range the test moves across: 40 and 33 lie outside it, 31 inside.
    EXPECT_FLOAT_EQ(player->maxDistance(), 32.0f);

    camera->transform().SetPosition({0, 0, 31});
    Frames(1);
    EXPECT_TRUE(source->enabled());
    ASSERT_EQ(rec->plays().size(), 1u);
    EXPECT_EQ(rec->plays()[0].clip, "brook");

    // Walking away switches the source off but lets the sound play out.
    camera->transform().SetPosition({0, 0, 33});
    Frames(1);
    EXPECT_FALSE(source->enabled());
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ScenerySoundTest, WaitsOutTheFirstSecond) {
    camera->transform().SetPosition({0, 0, 1});
    // 59 frames make 0.983 seconds and 61 make 1.017, so the start must fall between the two
    // checks.
    Frames(59);
    EXPECT_TRUE(rec->plays().empty());
    Frames(2);
    EXPECT_EQ(rec->plays().size(), 1u);
}

TEST_F(ScenerySoundTest, DoesNothingWithoutAMainCamera) {
    camera->SetTag("Untagged");
    Frames(90);
    EXPECT_TRUE(rec->plays().empty());
    EXPECT_FALSE(source->enabled());
    // A camera tagged later is found.
    GameObject* other = engine.CreateGameObject("ChaseCamera");
    other->SetTag("MainCamera");
    other->transform().SetPosition({0, 0, 5});
    // One frame is enough, as the first second has long passed and the distance is 5.
    Frames(1);
    EXPECT_EQ(rec->plays().size(), 1u);
}

TEST_F(ScenerySoundTest, WithSoundOffItStaysSilentNearby) {
    // Music on, sound off. Nearness still enables the source; the setting just keeps it from being
    // heard.
    SetSettings(true, false);
    camera->transform().SetPosition({0, 0, 1});
    Frames(90);
    EXPECT_TRUE(source->enabled());
    EXPECT_TRUE(rec->plays().empty());
}

}  // namespace
}  // namespace fw::core
