/*
 * Films a scripted bow shot by running the real game with made-up touches and reading its picture
 * back frame by frame. RecordFilm opens the window and points the settings store at a scratch
 * folder; Film1 then builds the engine, waits until the duel takes input, and for each film frame
 * sends the touches, steps the game and puts the finished picture into a sheet. The order matters:
 * the window outlives the engine's GL objects, and the settings are in place before the duel
 * starts. Failures come back as false with a message in error.
 */
#include "tools/film/FilmRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/ConfigurationManager.h"
#include "core/GameManager.h"
#include "core/Singletons.h"
#include "game/Duel.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/Random.h"
#include "platform/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdl/GlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "shooting/ArcherPlayer.h"
#include "tools/film/FilmPicture.h"

namespace fw::film {

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxStartFrames = 1800;  // the stage runs well within 30 s of game time
constexpr uint64_t kSeed = 7;

// A settings folder of its own for the filming, removed afterwards.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards. If
    // it fails, path_ stays empty and the destructor removes nothing.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fw_film-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error code remove_all reports a failure to delete there instead of throwing out
        // of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Poses are fractions of the screen with y going up, and are not flipped here as FrameOfFinger
// does for drawing: (0.5, 0.25) becomes (288, 81) of 576 × 324.
Vector2 Pixels(const FingerPose& f) { return {f.at.x * float(kGameWidth), f.at.y * float(kGameHeight)}; }

// Plays the change from one moment of the script to the next as touches: finger 0 the bow, 1 the string.
void Play(ScriptedInput& input, int finger, const FingerPose& from, const FingerPose& to) {
    if (to.down && !from.down) {
        input.FingerDown(finger, Pixels(to));
    } else if (!to.down && from.down) {
        // Lifted at the last touched place, so the release adds no movement to the draw. A finger
        // that stays still, or stays up, sends nothing.
        input.FingerUp(finger, Pixels(from));
    } else if (to.down && !(to.at == from.at)) {
        input.FingerMove(finger, Pixels(to));
    }
}

void PrepareSettings(core::ConfigurationManager& c, bool rightHanded) {
    core::ConfigurationManager::SaveBatch batch(c);
    c.SetHasShownTutorial(true);
    c.SetAskedHandedness(true);
    c.SetHasShownKeepTargetUpTip(true);
    c.SetHasShownFingerControlTip(true);
    for (const char* hint : {"hasShownMessage_Fox", "hasShownMessage_YourChallengeBegins",
                             "hasShownMessage_DrawBowSlowDown", "hasShownMessage_VerticalTilt",
                             "hasShownMessage_HorizontalTilt", "hasShownMessage_ViewControls",
                             "hasShownMessage_CancelShot"}) {
        c.SetBoolSetting(hint, true);  // nothing over the picture but the game
    }
    c.SetIsRightHanded(rightHanded);
    c.SetIsTiltControl(true);
    c.SetSound(false);
    c.SetMusic(false);
}

bool Film1(bool rightHanded, int frames, Film& film, std::string& error, SdlWindow& window) {
    auto backend = std::make_unique<GlRenderBackend>();
    if (!backend->Initialise()) {
        error = "the GL renderer did not start";
        return false;
    }
    Engine engine;
    RenderSystem* render = engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend), kGameWidth, kGameHeight));
    auto* input = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
    engine.input().SetControlScheme(ControlScheme::Touch);
    PrepareSettings(core::ConfigurationManager::Instance(), rightHanded);
    // Seeded before the duel is started, so that random draws made while it is set up already
    // follow the seed.
    Random::Seed(kSeed);
    game::StartDuel(engine, {.level = core::Level::Wilbur, .stage = 1});

    // The managers are looked up again on each call and may still be null in the first frames.
    auto running = [] {
        auto* game = core::Singletons::gameManager();
        auto* gui = core::Singletons::guiManager();
        return game && game->isStageActive() && !game->isPaused() && gui && !gui->areControlsFrozen();
    };
    for (int i = 0; i < kMaxStartFrames && !running(); ++i) engine.Step(kStep);
    if (!running()) {
        error = "the duel did not start";
        return false;
    }
    for (int i = 0; i < 60; ++i) engine.Step(kStep);  // the view settles
    shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance();
    if (!player) {
        error = "the duel has no player";
        return false;
    }
    // Subscribed after the warm-up, so only shots during the filmed frames are counted.
    Subscription shot = player->OnArcherShoot.Subscribe([&film](shooting::ArrowControls*) { ++film.shots; });

    // Cells that a short recording does not reach stay fully transparent.
    for (art::Picture& sheet : film.sheets) sheet = EmptySheet();
    FilmMoment before = MomentAt(-1, rightHanded);
    std::vector<uint8_t> rgba;
    for (int f = 0; f < frames; ++f) {
        const FilmMoment now = MomentAt(f, rightHanded);
        // Touches go in before the steps, so the picture read back shows the game's answer to the
        // same pose that FilmFrame draws the fingers in.
        Play(*input, 0, before.bow, now.bow);
        Play(*input, 1, before.string, now.string);
        before = now;
        for (int s = 0; s < kStepsPerFrame; ++s) engine.Step(kStep);
        int w = 0, h = 0;
        if (!render->backend().ReadPixels(rgba, w, h) || w != kGameWidth || h != kGameHeight) {
            error = "the picture could not be read back";
            return false;
        }
        // Cells run four to a row: cell 6 is column 2, row 1, and starts at pixel (512, 256).
        PlaceInSheet(film.sheets[size_t(SheetOfFrame(f))], FilmFrame(rgba, now, rightHanded), CellOfFrame(f));
    }
    window.Swap();
    // A shorter recording may stop before the arrow is let go, so only a full one is held to a
    // single shot.
    if (frames >= kFilmFrames && film.shots != 1) {
        error = "the film's draw shot " + std::to_string(film.shots) + " arrows instead of one";
        return false;
    }
    return true;
}

}  // namespace

// More frames than the script has are cut to kFilmFrames. After a failure film may hold part of
// the pictures.
bool RecordFilm(bool rightHanded, Film& film, std::string& error, int frames) {
    film = {};
    SdlWindow window;
    if (!window.Open({.width = kGameWidth, .height = kGameHeight, .vsync = false, .resizable = false})) {
        error = "no GL window (set SDL_VIDEODRIVER=offscreen to film without a display)";
        return false;
    }
    ScratchFolder folder;
    core::ConfigurationManager::Setup setup;
    setup.dataFolder = folder.path();
    core::ConfigurationManager::Reset(std::move(setup));
    const bool ok = Film1(rightHanded, std::min(frames, kFilmFrames), film, error, window);  // the engine and its GL objects go here
    // The store is reset while the scratch folder still exists; the folder is removed only when
    // this function returns.
    core::ConfigurationManager::Reset();
    window.Close();
    return ok;
}

}  // namespace fw::film
