// The generated sounds in assets/: every clip the game loads is there under its resource path, loops
// loop without a click, nothing clips, levels are where the mix expects them, and the set stays small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/audio/AudioFile.h"
#include "tools/audio/Dsp.h"
#include "tools/audio/Loudness.h"

namespace {

namespace fs = std::filesystem;
using fw::audio::Buffer;

enum class Kind { Effect, Music, Voice };

struct Clip {
    std::string resource;  // as the game loads it: the file is assets/<resource>.ogg
    Kind kind;
    bool loops;
};

// Every clip the game plays, by resource path, with who plays it.
std::vector<Clip> GameClips() {
    std::vector<Clip> clips = {
        // The arrow's sound children: flight and the eight hit sounds.
        {"Sounds/Arrow/FlySound", Kind::Effect, false},
        {"Sounds/Arrow/HitWoodSound", Kind::Effect, false},
        {"Sounds/Arrow/HitWaterSound", Kind::Effect, false},
        {"Sounds/Arrow/HitVibrateSound", Kind::Effect, false},
        {"Sounds/Arrow/HitRockSound", Kind::Effect, false},
        {"Sounds/Arrow/HitGrassSound", Kind::Effect, false},
        {"Sounds/Arrow/HitFoliageSound", Kind::Effect, false},
        {"Sounds/Arrow/HitMetalSound", Kind::Effect, false},
        {"Sounds/Arrow/HitDefaultSound", Kind::Effect, false},
        // The bow ("DrawSound", "ReleaseSound", "EquipSound", and "UndrawSound" for a draw let go without
        // a shot; the opponent's "BowSounds" use the first two).
        {"Sounds/Bow/DrawSound", Kind::Effect, false},
        {"Sounds/Bow/UndrawSound", Kind::Effect, false},
        {"Sounds/Bow/ReleaseSound", Kind::Effect, false},
        {"Sounds/Bow/EquipSound", Kind::Effect, false},
        // A killed board's thump, by board size.
        {"Sounds/thump SMALL", Kind::Effect, false},
        {"Sounds/thump MED", Kind::Effect, false},
        {"Sounds/thump BIG", Kind::Effect, false},
        // "MenuSounds" of the menus, their boards and the in-game bar, and the bar's score sounds.
        {"Sounds/Menu/SlideIn", Kind::Effect, false},
        {"Sounds/Menu/SlideOut", Kind::Effect, false},
        {"Sounds/Menu/HitTop", Kind::Effect, false},
        {"Sounds/Menu/HitBoard", Kind::Effect, false},
        {"Sounds/Menu/FlapIn", Kind::Effect, false},
        {"Sounds/Menu/FlapOut", Kind::Effect, false},
        {"Sounds/Menu/Rotate", Kind::Effect, false},
        {"Sounds/Menu/ButtonPress", Kind::Effect, false},
        {"Sounds/Menu/PlayerScored", Kind::Effect, false},
        {"Sounds/Menu/OpponentScored", Kind::Effect, false},
        // The catapult's "CockingSound", "FireSound" and "ReleaseSound".
        {"Sounds/Catapult/CockingSound", Kind::Effect, false},
        {"Sounds/Catapult/FireSound", Kind::Effect, false},
        {"Sounds/Catapult/ReleaseSound", Kind::Effect, false},
        // The weather vane's turn, the stage's "WindSound", and the animals (a duck's fall into water too).
        {"Sounds/Props/WeatherVaneTurn", Kind::Effect, false},
        {"Sounds/WindSound", Kind::Effect, true},
        {"Sounds/Animals/Appear", Kind::Effect, false},
        {"Sounds/Animals/Kill", Kind::Effect, false},
        {"Sounds/Animals/Quack", Kind::Effect, false},
        {"Sounds/Animals/DuckSplash", Kind::Effect, false},
        {"Sounds/Animals/BoardMove", Kind::Effect, true},
        // The ranges' scenery sounds (their range files place them).
        {"Sounds/Scenery/Brook", Kind::Effect, true},
        {"Sounds/Scenery/Lake", Kind::Effect, true},
        {"Sounds/Scenery/Pines", Kind::Effect, true},
        {"Sounds/Scenery/Leaves", Kind::Effect, true},
        {"Sounds/Scenery/CanyonWind", Kind::Effect, true},
        {"Sounds/Scenery/Crows", Kind::Effect, true},
        // The music manager's eighteen clips.
        {"Music/winJingle", Kind::Music, false},
        {"Music/loseJingle", Kind::Music, false},
        {"Music/credits", Kind::Music, false},
        {"Music/birdSoundsOnly", Kind::Music, true},
    };
    for (const char* song : {"mainMenu", "tutorial", "wilbur", "bjorn", "fitzroy", "albert", "leonard"}) {
        clips.push_back({std::string("Music/") + song + "Birds", Kind::Music, true});
        clips.push_back({std::string("Music/") + song + "NoBirds", Kind::Music, true});
    }
    // The opponents' voices: "Opponents/" + level + "/" + clip.
    for (const char* level : {"Wilbur", "Bjorn", "Fitzroy", "Albert", "Leonard"}) {
        for (const char* clip : {"Win", "Loss", "Hit1", "Hit2", "Miss1", "Miss2", "Miss3", "Kill", "Curse", "Retaliate"}) {
            clips.push_back({std::string("Opponents/") + level + "/" + clip, Kind::Voice, false});
        }
    }
    return clips;
}

fs::path Assets() { return fs::path(FW_ASSETS_DIR); }
fs::path FileOf(const Clip& c) { return Assets() / (c.resource + ".ogg"); }
double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

// Decoded once for the whole suite: the set is a few minutes of audio.
const std::vector<std::pair<Clip, Buffer>>& Decoded() {
    static const std::vector<std::pair<Clip, Buffer>> all = [] {
        std::vector<std::pair<Clip, Buffer>> v;
        for (const Clip& c : GameClips()) {
            if (fs::is_regular_file(FileOf(c))) v.emplace_back(c, fw::audio::ReadAudio(FileOf(c).string()));
        }
        return v;
    }();
    return all;
}

TEST(GameSounds, EveryClipTheGameLoadsIsAFileUnderItsResourcePath) {
    auto clips = GameClips();
    EXPECT_EQ(clips.size(), 42u + 18u + 50u);
    for (const Clip& c : clips) {
        EXPECT_TRUE(fs::is_regular_file(FileOf(c))) << c.resource << " has no file " << FileOf(c);
    }
    EXPECT_EQ(Decoded().size(), clips.size());
}

TEST(GameSounds, NoSoundFileIsLeftOverFromARenamedClip) {
    std::set<fs::path> expected;
    for (const Clip& c : GameClips()) expected.insert(FileOf(c).lexically_normal());
    for (const char* folder : {"Sounds", "Music", "Opponents"}) {
        for (const auto& e : fs::recursive_directory_iterator(Assets() / folder)) {
            if (e.path().extension() != ".ogg") continue;
            EXPECT_TRUE(expected.count(e.path().lexically_normal())) << "no clip is loaded from " << e.path();
        }
    }
}

TEST(GameSounds, EveryClipDecodesToSomethingAudible) {
    for (const auto& [clip, b] : Decoded()) {
        EXPECT_GT(b.Seconds(), 0.1) << clip.resource;
        EXPECT_GT(fw::audio::Peak(b), 0.1f) << clip.resource;
        EXPECT_GE(b.rate, 22050) << clip.resource;
    }
}

TEST(GameSounds, NothingReachesFullScaleAndEffectsPeakNearMinusThreeWithoutOutshoutingTheMusic) {
    for (const auto& [clip, b] : Decoded()) {
        double peak = Db(fw::audio::Peak(b));
        EXPECT_LT(peak, -0.5) << clip.resource << " peaks at " << peak << " dBFS";
        if (clip.kind == Kind::Effect) {
            // Near -3 dBFS, unless that would make a long bright sound louder than the music.
            double lufs = fw::audio::IntegratedLoudness(b);
            EXPECT_LT(lufs, -15.5) << clip.resource;
            if (lufs < -16.5) {
                EXPECT_GT(peak, -4.5) << clip.resource << " peaks at " << peak << " dBFS";
            }
            EXPECT_LT(peak, -2.0) << clip.resource << " peaks at " << peak << " dBFS";
        }
    }
}

TEST(GameSounds, MusicSitsNearMinusSixteenLufsAndVoicesAreEven) {
    for (const auto& [clip, b] : Decoded()) {
        if (clip.kind == Kind::Effect) continue;
        double lufs = fw::audio::IntegratedLoudness(b);
        double target = clip.kind == Kind::Music ? -16.0 : -18.0;
        EXPECT_NEAR(lufs, target, 1.0) << clip.resource;
    }
}

// A loop plays its last sample and then its first: that step must look like any other step of the
// clip, or the seam clicks once per turn.
TEST(GameSounds, LoopsRunOnAcrossTheirSeamWithoutAClick) {
    int loops = 0;
    for (const auto& [clip, b] : Decoded()) {
        if (!clip.loops) continue;
        ++loops;
        float seam = fw::audio::SeamStep(b);
        EXPECT_LE(seam, fw::audio::LargestStep(b)) << clip.resource;
        // Stricter: the seam is no larger than the steps the clip takes a thousand times over.
        std::vector<float> steps;
        for (std::size_t i = 1; i < b.Frames(); ++i) {
            for (int ch = 0; ch < b.channels; ++ch) steps.push_back(std::fabs(b.At(i, ch) - b.At(i - 1, ch)));
        }
        auto rank = steps.size() - steps.size() / 1000;
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(rank), steps.end());
        EXPECT_LE(seam, steps[rank]) << clip.resource << ": seam step " << seam << " against " << steps[rank];
    }
    EXPECT_EQ(loops, 23);
}

TEST(GameSounds, LoopedMusicRunsThirtyToSixtySeconds) {
    for (const auto& [clip, b] : Decoded()) {
        if (clip.kind != Kind::Music || !clip.loops) continue;
        EXPECT_GE(b.Seconds(), 30.0 - 1e-3) << clip.resource;
        EXPECT_LE(b.Seconds(), 60.0) << clip.resource;
    }
}

// A one-shot starts from silence and dies away, so it neither clicks on nor gets cut off.
TEST(GameSounds, OneShotsStartAndEndQuietly) {
    for (const auto& [clip, b] : Decoded()) {
        if (clip.loops) continue;
        for (int ch = 0; ch < b.channels; ++ch) {
            EXPECT_LT(std::fabs(b.At(0, ch)), 0.02f) << clip.resource;
            EXPECT_LT(std::fabs(b.At(b.Frames() - 1, ch)), 0.02f) << clip.resource;
        }
    }
}

TEST(GameSounds, TheWholeSetStaysUnderEightMegabytes) {
    std::uintmax_t total = 0;
    for (const Clip& c : GameClips()) {
        if (fs::is_regular_file(FileOf(c))) total += fs::file_size(FileOf(c));
    }
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 8u * 1000u * 1000u) << total << " bytes";
}

}  // namespace
