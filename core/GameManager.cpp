/*
 * Runs a stage as a chain of handovers. InitializeLevel sets up opponent, tilt limits and targets;
 * ShowFirstTimeMenusAndStartGame then works through the unanswered menus and ends in
 * ActivateLevel. From there Update polls ShouldEndStage until EndStage pauses play and hands over
 * to DecideStage, which picks a result menu. Menu answers come back through OnChildMenuFinished,
 * where gameManagerState_ tells which menu was open and so what follows. The pause and shooting
 * flags are shared by nearly every step, so the order of Pause, Unpause, EnableShooting and
 * DisableShooting matters. Singletons and scene objects are looked up and tested for null at their
 * use, so a scene lacking one skips that part.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/ArrowManager.h"
#include "core/CameraManager.h"
#include "core/ConfigurationManager.h"
#include "core/Layers.h"
#include "core/LevelsManager.h"
#include "core/MusicManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "core/TextFormat.h"
#include "core/TextureResource.h"
#include "core/TranslationManager.h"
#include "menus/GUIManager.h"
#include "menus/IngameMenu.h"
#include "menus/LastOpponentBeatenMenu.h"
#include "menus/NextTurnMenu.h"
#include "menus/ScoreMenu.h"
#include "menus/StageLostMenu.h"
#include "menus/TotalGameScoreMenu.h"
#include "menus/TutorialProcess.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "targets/ArrowTarget.h"
#include "targets/ComputerArcher.h"
#include "targets/ITargetSpawner.h"
#include "targets/MiscUtilities.h"
#include "targets/ScoreTextManager.h"
#include "targets/TargetEvent.h"

namespace fw::core {

namespace {

void FadeMusicTo(MusicManager::Song song, float seconds, bool loop) {
    if (MusicManager* music = MusicManager::instance()) music->FadeTo(song, seconds, loop);
}

// Null when either the camera manager or its main camera is absent. ShowFirstTimeMenu then falls
// back to the origin, while ActivateLevel hands the null on to the tutorial.
Transform* MainCameraTransform() {
    CameraManager* cameras = CameraManager::Instance();
    Camera* camera = cameras ? cameras->MainCamera() : nullptr;
    return camera ? &camera->transform() : nullptr;
}

std::string Text(std::string_view key) { return TranslationManager::Instance().GetText(key); }

// A stage-start hint: shown when its flag is unset and its condition holds; the first such wins.
// Under mouse controls a hint that speaks of the device or the fingers has a text of the mouse's.
struct Hint {
    const char* key;
    const char* mouseKey;  // null: the same text for the mouse
    // Getter and setter of the same saved flag, held as member pointers so that one loop can test
    // and mark any hint.
    bool (ConfigurationManager::*shown)() const;
    void (ConfigurationManager::*setShown)(bool);
};
// The order is the priority, and each index pairs with the same index of conditions in
// ShowStageStartMessage. A row added here without a condition there gets false and is never shown;
// one inserted in the middle shifts the pairing of all rows after it.
constexpr std::array<Hint, 7> kHints = {{
    {"Message_YourChallengeBegins", nullptr, &ConfigurationManager::hasShownMessage_YourChallengeBegins,
     &ConfigurationManager::SetHasShownMessage_YourChallengeBegins},
    {"Message_VerticalTilt", "Message_VerticalTilt_Mouse", &ConfigurationManager::hasShownMessage_VerticalTilt,
     &ConfigurationManager::SetHasShownMessage_VerticalTilt},
    {"Message_HorizontalTilt", "Message_HorizontalTilt_Mouse", &ConfigurationManager::hasShownMessage_HorizontalTilt,
     &ConfigurationManager::SetHasShownMessage_HorizontalTilt},
    {"Message_ViewControls", "Message_ViewControls_Mouse", &ConfigurationManager::hasShownMessage_ViewControls,
     &ConfigurationManager::SetHasShownMessage_ViewControls},
    {"Message_DrawBowSlowDown", nullptr, &ConfigurationManager::hasShownMessage_DrawBowSlowDown,
     &ConfigurationManager::SetHasShownMessage_DrawBowSlowDown},
    {"Message_CancelShot", "Message_CancelShot_Mouse", &ConfigurationManager::hasShownMessage_CancelShot,
     &ConfigurationManager::SetHasShownMessage_CancelShot},
    {"Message_Fox", nullptr, &ConfigurationManager::hasShownMessage_Fox, &ConfigurationManager::SetHasShownMessage_Fox},
}};

}  // namespace

// ---- hooks ----------------------------------------------------------------------------------------

void GameManager::OnEnable() {
    // Enabling the component again must not repeat the setup: the loop below switches the result
    // menus off and would hide one that is on screen.
    if (tookMenus_) return;
    tookMenus_ = true;
    nextStageMenu = Singletons::nextTurnMenu();
    stageLostMenu = Singletons::stageLostMenu();
    endResultMenu = Singletons::endResultMenu();
    lastOpponentBeatenMenu = Singletons::lastOpponentBeatenMenu();
    totalGameScoreMenu = Singletons::totalGameScoreMenu();
    // The menus stay switched off until ShowResultMenu or ShowTotalGameResultMenu activates them.
    // Having this object as parent is what brings their answers to OnChildMenuFinished.
    for (menus::Menu* menu :
         std::initializer_list<menus::Menu*>{nextStageMenu.get(), stageLostMenu.get(), endResultMenu.get(),
                                             lastOpponentBeatenMenu.get(), totalGameScoreMenu.get()}) {
        if (!menu) continue;
        menu->gameObject().SetActive(false);
        menu->SetMenuParent(this);
    }
    windZoneTransform = engine().Find("WindZone");
    weatherVaneGO = engine().Find("WeatherVane");
    if (Transform* child = transform().Find("WindSound")) windSound = child->gameObject().GetComponent<SoundSource>();
}

void GameManager::Start() {
    engine().time().targetFrameRate = 60;
    audioSource = GetComponent<AudioSource>();
    // The opponent found here is provisional, as InitializeLevel replaces it with the one it is
    // given, or with none. A missing player is logged and tolerated: later code tests the handle
    // and counts its score as 0.
    if (GameObject* position = engine().Find("OpponentPosition")) {
        opponent = position->GetComponentInChildren<targets::ComputerArcher>(true);
    }
    GameObject* position = engine().Find("PlayerPosition");
    player = position ? position->GetComponentInChildren<shooting::ArcherPlayer>(true) : nullptr;
    if (!player) Log::Error("Player not found!");
}

void GameManager::Update() {
    // The wind step: a calm wind (the only kind the game sets) does nothing.
    if (ShouldEndStage()) EndStage();
}

void GameManager::OnDestroy() {
    for (size_t i = 0; i < arrowTargets_.size(); ++i) {
        // The two vectors run in parallel: entry i of targetListeners_ is the id that entry i of
        // arrowTargets_ returned. A target already destroyed has an empty handle and nothing left
        // to detach from.
        if (targets::ArrowTarget* target = arrowTargets_[i].get()) target->OnTargetEvent.Detach(targetListeners_[i]);
    }
    arrowTargets_.clear();
    targetListeners_.clear();
}

// ---- wind -----------------------------------------------------------------------------------------

void GameManager::SetWindType(WindType type) {
    windType_ = type;
    // Any other type is just recorded; strength and sound stay as they were.
    if (type != WindType::None) return;
    if (SoundSource* sound = windSound.get()) sound->Stop();
    windStrength = 0.0f;
}

// ---- stage control --------------------------------------------------------------------------------

void GameManager::InitializeLevel(targets::ComputerArcher* newOpponent, bool allowHorizontal, bool allowVertical,
                                  float minHoriz, float maxHoriz, float minVert, float maxVert) {
    opponent = newOpponent;
    if (weatherVaneGO) {
        // The direction is taken over if both the vane and the zone exist; otherwise the previous
        // one stays. With the strength set to 0 just below, the wind velocity is zero either way.
        if (GameObject* zone = windZoneTransform.get()) windDirection = zone->transform().forward();
    }
    SetWindType(WindType::None);

    if (shooting::ArcherPlayer* archer = shooting::ArcherPlayer::instance()) archer->ResetStage();
    if (newOpponent) newOpponent->InitializeLevel();
    if (shooting::ArcherPlayer* archer = player.get()) archer->ResetStageScore();

    if (menus::IngameMenu* bar = menus::IngameMenu::instance()) {
        // Without an opponent the bar gets no name at all, as opposed to an empty one.
        bar->ResetScores(newOpponent ? std::optional<std::string>(std::string(LevelName(newOpponent->opponentEnum)))
                                     : std::nullopt);
    }
    // Has to come before SetTiltControl, which reaches the view controls through this handle. Set
    // later, the new limits would go to the previous position's view, or nowhere.
    playerArcherPosition = player ? player->archerPosition.get() : nullptr;
    SetTiltControl(allowHorizontal, allowVertical, minHoriz, maxHoriz, minVert, maxVert);
    // Comes after SetTiltControl so that the limits are in place when the player gets control.
    if (shooting::ArcherPosition* position = playerArcherPosition.get()) position->ActivatePlayerControls();

    // Targets that registered before this call are reset here and woken later by ActivateLevel,
    // once the first-time menus are done.
    for (const auto& target : arrowTargets_) {
        if (target) target->Reset();
    }
    if (MusicManager* music = MusicManager::instance()) {
        if (LevelsManager* levels = Singletons::levelsManager()) music->FadeTo(levels->level, 2.0f);
    }
}

void GameManager::SetTiltControl(bool allowHorizontal, bool allowVertical, float minHoriz, float maxHoriz,
                                 float minVert, float maxVert) {
    // The flags and the horizontal range are also kept here, for the first-time menus, the hints
    // and IsValidHorizAngle. The vertical range is passed to the view and not stored.
    isHorizontalTiltingAllowed = allowHorizontal;
    isVerticalTiltingAllowed = allowVertical;
    minHorizAngle = minHoriz;
    maxHorizAngle = maxHoriz;
    shooting::ArcherPosition* position = playerArcherPosition.get();
    if (shooting::ViewControls* view = position ? position->viewControls.get() : nullptr) {
        view->SetTiltControl(allowHorizontal, allowVertical, minHoriz, maxHoriz, minVert, maxVert);
    }
}

// Shows one menu per call and is called again from OnChildMenuFinished after each answer, so the
// chain advances by rereading the saved flags. It relies on a menu having set its flag before it
// finishes; otherwise the same menu comes up again. For a new player on a level with vertical tilt
// alone, the calls give the handedness menu, the keep-target-up tip, then ActivateLevel.
void GameManager::ShowFirstTimeMenusAndStartGame() {
    const ConfigurationManager& config = ConfigurationManager::Instance();
    LevelsManager* levels = Singletons::levelsManager();
    const bool skip = levels && levels->kSkipTutorials;
    if (!skip && !config.askedHandedness()) {
        ShowFirstTimeMenu("Menus/LeftRightMenu", GameManagerState::ShowingLeftRightMenu);
    } else if (!skip && !config.hasShownKeepTargetUpTip() && isVerticalTiltingAllowed) {
        ShowFirstTimeMenu("Menus/ShowKeepTargetUpMenu", GameManagerState::ShowingKeepTargetUpMenu);
    } else if (!skip && !config.hasShownFingerControlTip() && isHorizontalTiltingAllowed) {
        ShowFirstTimeMenu("Menus/ShowFingerControlAlternativeMenu",
                          GameManagerState::ShowingFingerControlAlternativeMenu);
    } else {
        ActivateLevel();
    }
}

void GameManager::ShowFirstTimeMenu(const char* templatePath, GameManagerState state) {
    // For the second menu of a chain this does nothing, because play is still paused from the
    // first. The GUI state stored then survives until the Unpause in ActivateLevel.
    Pause();
    Transform* camera = MainCameraTransform();
    // Without a camera the menu is placed at the origin, unrotated.
    const Vector3 position = camera ? camera->position() : math::kZero;
    const Quaternion rotation = camera ? camera->rotation() : math::kIdentity;
    GameObject* copy = engine().Instantiate(templatePath, position, rotation);
    menus::Menu* menu = copy ? copy->GetComponent<menus::Menu>() : nullptr;
    if (!menu) {
        // Instantiate has said what is missing; a stage that cannot ask goes on without asking.
        if (copy) engine().Destroy(copy);
        ActivateLevel();
        return;
    }
    childMenu_ = menu;
    menu->Show(0.1f, {});
    menu->SetMenuParent(this);
    // Marks the menu as a copy made for this one question, to be destroyed when answered. The
    // result menus leave this flag alone and are kept for reuse.
    destroyChildMenuOnFinish_ = true;
    gameManagerState_ = state;
}

void GameManager::ActivateLevel() {
    for (const auto& target : arrowTargets_) {
        if (target) target->Activate();
    }
    if (targets::ComputerArcher* archer = opponent.get()) archer->StartStage();
    isStageActive_ = true;
    // Unlike isStageActive_, this stays set after EndStage and is cleared by Deactivate, which
    // uses it to know that there is something to tidy up.
    activated_ = true;
    LevelsManager* levels = Singletons::levelsManager();
    if (levels && levels->level == Level::Tutorial) {
        // The tutorial speaks through its own boards: a hint would lie over its first one, and the
        // first duel's challenge is still to come.
        if (auto* tutorial = engine().FindObjectOfType<menus::TutorialProcess>()) {
            tutorial->StartTutorial(MainCameraTransform());
        }
        return;
    }
    ShowStageStartMessage();
    // Unpause must come first, because it overwrites isShootingEnabled_ with the value saved by
    // Pause. After a first-time menu that value is false, so in the opposite order shooting would
    // be switched on and at once off again.
    Unpause();
    EnableShooting();
}

// Shows at most one hint per stage, so they are spread over several. With tilt control on a level
// with vertical tilt alone, a new player gets the challenge message at the first stage and the
// vertical tilt hint at the next.
void GameManager::ShowStageStartMessage() {
    ConfigurationManager& config = ConfigurationManager::Instance();
    LevelsManager* levels = Singletons::levelsManager();
    const int32_t stagesPlayed = config.askForReview_stagesPlayed();
    const bool tilt = config.isTiltControl();
    const bool both = isHorizontalTiltingAllowed && isVerticalTiltingAllowed;
    // Same order as kHints. The thresholds hold later hints back: with both tilts allowed, the
    // view controls hint needs 3 stages played and the slow-down hint 4.
    const bool conditions[kHints.size()] = {
        true,
        isVerticalTiltingAllowed && tilt,
        isHorizontalTiltingAllowed && tilt,
        both && stagesPlayed >= 3 && tilt,
        both && stagesPlayed >= 4 && tilt,
        stagesPlayed >= 5,
        levels && levels->HasFox() && stagesPlayed >= 5,
    };
    for (size_t i = 0; i < kHints.size(); ++i) {
        const Hint& hint = kHints[i];
        if ((config.*hint.shown)() || !conditions[i]) continue;
        if (menus::GUIManager* gui = Singletons::guiManager()) {
            const char* key = gui->useEditorControls && hint.mouseKey ? hint.mouseKey : hint.key;
            gui->ShowMessage(Text(key), kHintDuration, 0.0f, menus::GUIManager::NotificationMode::FadeInOut,
                             Layers::Layer::Default, [] {});
        }
        (config.*hint.setShown)(true);  // saves
        return;
    }
}

void GameManager::EnableShooting() {
    // When shooting is already on, gameManagerState_ is left alone too. Otherwise it becomes Play,
    // which CanShowScoreTexts requires.
    if (isShootingEnabled_) return;
    if (menus::IngameMenu* bar = menus::IngameMenu::instance()) bar->Show(false, {});
    if (menus::GUIManager* gui = Singletons::guiManager()) gui->ShowGUI();
    isShootingEnabled_ = true;
    gameManagerState_ = GameManagerState::Play;
}

void GameManager::DisableShooting() {
    if (!isShootingEnabled_) return;
    if (menus::IngameMenu* bar = menus::IngameMenu::instance()) bar->Hide(true);
    if (menus::GUIManager* gui = Singletons::guiManager()) {
        gui->HideGUI();
        gui->FreezeControls();
    }
    // The saved flag is cleared as well; if it stayed true, an Unpause would copy it back and
    // switch shooting on again.
    isShootingEnabled_ = wasShootingEnabled_ = false;
}

void GameManager::Pause() {
    // Pauses do not nest: a second Pause is ignored, and a single Unpause resumes play. The guard
    // also keeps the second call from storing the already hidden GUI as the state to restore.
    if (isPaused_) return;
    if (menus::GUIManager* gui = Singletons::guiManager()) {
        // Must precede HideGUI and FreezeControls, since Unpause brings back whatever was stored
        // here.
        gui->StoreState();
        gui->HideGUI();
        gui->FreezeControls();
    }
    // Saved but not cleared: isShootingEnabled() can still report true during a pause, so a caller
    // that cares has to ask isPaused() too.
    wasShootingEnabled_ = isShootingEnabled_;
    isPaused_ = true;
    OnPaused.Raise();
}

void GameManager::Unpause() {
    if (!isPaused_) return;
    if (menus::GUIManager* gui = Singletons::guiManager()) gui->RestoreState();
    isPaused_ = false;
    isShootingEnabled_ = wasShootingEnabled_;
    // Raised last, so listeners already see play resumed and the shooting flag restored. OnPaused
    // likewise follows its own flag.
    OnUnpaused.Raise();
}

void GameManager::EnableIngameMenu() {
    if (menus::IngameMenu* bar = menus::IngameMenu::instance()) bar->Enable();
}

void GameManager::Deactivate() {
    // Tests activated_ and not isStageActive_, so that leaving the level from a result menu still
    // clears up.
    if (!activated_) return;
    isStageActive_ = false;
    if (targets::ComputerArcher* archer = opponent.get()) archer->UnloadArrow();
    if (shooting::ArcherPosition* position = playerArcherPosition.get()) position->ExitPlayerPerspective();
    isShootingEnabled_ = wasShootingEnabled_ = false;
    // The texts are dropped here, whereas EndStage sends them to the bar first: no result will be
    // decided for this stage.
    if (targets::ScoreTextManager* texts = Singletons::scoreTextManager()) texts->ClearAllScoreTextsImmediately();
    if (ArrowManager* arrows = Singletons::arrowManager()) arrows->ClearAllArrows();
    // The targets go with their scene: no need to stop listening to them.
    arrowTargets_.clear();
    targetListeners_.clear();
    activated_ = false;
}

// ---- end of a stage -------------------------------------------------------------------------------

bool GameManager::ShouldEndStage() const {
    if (!isStageActive_ || isPaused_) return false;
    // The end waits until the player's archer is back in its starting position, even if the last
    // target is already gone.
    if (shooting::ArcherPlayer* archer = player.get(); archer && !archer->IsStartingPosition()) return false;
    LevelsManager* levels = Singletons::levelsManager();
    if (levels && levels->level == Level::Tutorial) return false;
    // A target destroyed without a word leaves an empty handle: it is gone all the same.
    if (std::any_of(arrowTargets_.begin(), arrowTargets_.end(), [](const auto& t) { return bool(t); })) return false;
    return std::none_of(targetSpawners_.begin(), targetSpawners_.end(), [](const Ref<Component>& c) {
        // A spawner is stored as a Component, so its interface is recovered by a cast. An emptied
        // handle casts to null and does not hold the stage open.
        auto* spawner = dynamic_cast<targets::ITargetSpawner*>(c.get());
        return spawner && spawner->HasMoreTargetsToSpawn();
    });
}

void GameManager::EndStage() {
    // Cleared first because the score texts may still be on their way when this returns; the next
    // Update must not end the stage a second time.
    isStageActive_ = false;
    // Shooting goes off before the pause, so Pause saves it as off and the next Unpause does not
    // bring it back.
    DisableShooting();
    Pause();
    if (targets::ComputerArcher* archer = opponent.get()) archer->UnloadArrow();
    if (ArrowManager* arrows = Singletons::arrowManager()) arrows->ClearAllArrows();
    ConfigurationManager& config = ConfigurationManager::Instance();
    // The count, the progress and the highscore: one write, off the frame.
    const ConfigurationManager::SaveBatch batch(config, ConfigurationManager::SaveBatch::InBackground);
    // Counted before the scores are compared, so lost stages count as well.
    config.CountStagePlayed();
    // The callback may outlive this object. The handle tests false once the manager is destroyed,
    // and the decision is then dropped.
    Ref<GameManager> self(this);
    auto decide = [self] {
        if (self) self->DecideStage();
    };
    if (targets::ScoreTextManager* texts = Singletons::scoreTextManager()) {
        texts->SendAllScoreTextsToIngameMenu(decide);
    } else {
        // With no texts to wait for, the stage is decided within this same call.
        decide();
    }
}

void GameManager::DecideStage() {
    // When this runs as a later callback, the batch opened in EndStage has already gone out of
    // scope, so the writes made here need one of their own.
    const ConfigurationManager::SaveBatch batch(ConfigurationManager::Instance(),  // progress and highscore
                                                ConfigurationManager::SaveBatch::InBackground);
    const int32_t p = player ? player->stageScore : 0;
    const int32_t o = opponent ? opponent->stageScore : 0;
    LevelsManager* levels = Singletons::levelsManager();
    // Raised before OnStageWon and the menus change any progress, so listeners get the level and
    // stage just played.
    OnStageEnded.Raise(StageResult{levels ? levels->level : Level::Wilbur, levels ? levels->stage : Stage::One, p, o,
                                   o < p});
    // A draw is a loss: 30 against 30 loses, 31 against 30 wins. A missing archer counts as 0.
    if (o >= p) {
        LoseStage();
        return;
    }
    if (!levels) return;
    // Copied before OnStageWon, so the choice below rests on the stage that was played, whatever
    // that call changes.
    const Level level = levels->level;
    const Stage stage = levels->stage;
    levels->OnStageWon(stage);
    // Tested before the level, so a first stage won against Leonard still leads to the second.
    // Winning that one ends the game's run of opponents instead of advancing the level.
    if (stage == Stage::One) {
        WinNonLastStage();
    } else if (level == Level::Leonard) {
        ShowResultMenu(ResultRow::LastOpponentBeaten);
    } else {
        WinLastStage();
    }
}

// Leaves the level and stage as they are, unlike the two winning paths, which move one of them on.
void GameManager::LoseStage() {
    FadeMusicTo(MusicManager::Song::LoseJingle, 0.1f, false);
    ShowResultMenu(ResultRow::StageLost);
}

void GameManager::WinNonLastStage() {
    FadeMusicTo(MusicManager::Song::WinJingle, 0.1f, false);
    ShowResultMenu(ResultRow::NextStage);
    // Set now, while the menu is showing; the loading itself waits for the Ok that reaches
    // OnChildMenuFinished.
    if (LevelsManager* levels = Singletons::levelsManager()) levels->stage = Stage::Two;
}

void GameManager::WinLastStage() {
    FadeMusicTo(MusicManager::Song::WinJingle, 0.1f, false);
    // Must come before AdvanceLevel: the menu's picture, and the high score if there is no
    // opponent, are chosen by the current level.
    ShowResultMenu(ResultRow::EndLevel);
    if (LevelsManager* levels = Singletons::levelsManager()) levels->AdvanceLevel();
}

void GameManager::SetNewHighscore(Level level, int32_t score) {
    ConfigurationManager::Instance().SetHighScore(level, score);
}

// Does the shared work for the four outcomes: the opponent's reaction, the high score, then the
// menu. It runs for lost stages too, so a player can lose and still set a high score.
void GameManager::ShowResultMenu(ResultRow row) {
    struct Row {
        menus::ResultMenu* menu;
        const char* key;
        // Seen from the opponent's side: a stage the player lost shows the opponent's Win picture.
        const char* pictureSuffix;
        bool opponentWon;
        GameManagerState state;
    };
    Row r{};
    switch (row) {
        case ResultRow::StageLost:
            r = {stageLostMenu.get(), "YourOpponentBeatYou", "/Win_Parchment", true,
                 GameManagerState::ShowingStageLostMenu};
            break;
        case ResultRow::NextStage:
            r = {nextStageMenu.get(), "YouWonThisRound", "/Lose_Parchment", false,
                 GameManagerState::ShowingNextStageMenu};
            break;
        case ResultRow::EndLevel:
            r = {endResultMenu.get(), "YourAreVictorious", "/Lose_Parchment", false,
                 GameManagerState::ShowingEndResultMenu};
            break;
        case ResultRow::LastOpponentBeaten:
            r = {lastOpponentBeatenMenu.get(), "YouHaveBeatenTheLastOpponent", "/Lose_Parchment", false,
                 GameManagerState::ShowingLastOpponentBeatenMenu};
            break;
    }
    DisableShooting();
    targets::ComputerArcher* archer = opponent.get();
    // The opponent switches itself off while play is paused, as it is now; its object stays active.
    if (archer && archer->gameObject().activeInHierarchy()) {
        archer->StartRoutine(r.opponentWon ? archer->PlayWinSound() : archer->PlayLoseSound());
    }
    LevelsManager* levels = Singletons::levelsManager();
    const Level currentLevel = levels ? levels->level : Level::Wilbur;
    // The high score is filed under the opponent actually faced, while the picture below follows
    // the current level. Without an opponent both use the current level.
    const Level scoreLevel = archer ? archer->opponentEnum : currentLevel;
    const int32_t p = player ? player->stageScore : 0;
    const int32_t o = archer ? archer->stageScore : 0;
    const int32_t h = ConfigurationManager::Instance().GetHighScore(scoreLevel);
    // The old record is read before the new one is saved, so the comparison and the text use the
    // old value. With a record of 100, a score of 120 is saved and announced as new; a score of
    // 100 is not, and the menu shows the record of 100.
    const bool newHighScore = p > h;
    if (newHighScore) SetNewHighscore(scoreLevel, p);
    gameManagerState_ = r.state;
    menus::ResultMenu* menu = r.menu;
    // The score is already saved and the state set by now, so a missing menu costs just the
    // display.
    if (!menu) return;
    menu->gameObject().SetActive(true);
    menu->SetOpponentPicture(
        LoadTextureResource("Opponents/" + std::string(LevelName(currentLevel)) + r.pictureSuffix));
    // The format arguments are the player's score first, then the opponent's; translations must
    // number their placeholders accordingly.
    std::string text = FormatText(Text(r.key), {std::to_string(p), std::to_string(o)}) + "\n\n" +
                       (newHighScore ? Text("NewHighScore") : FormatText(Text("HighScore"), {std::to_string(h)}));
    menu->SetTexts(std::move(text), TextAlignment::Center);
    menu->Show(0.0f, {});
}

void GameManager::ShowTotalGameResultMenu() {
    DisableShooting();
    ConfigurationManager& config = ConfigurationManager::Instance();
    // Both totals are read before SetTotalScore, so the text below still compares against the
    // earlier record. An equal total is not a new one.
    const int32_t t = config.GetTotalScore();
    const int32_t th = config.GetTotalHighscore();
    if (t > th) config.SetTotalScore();
    gameManagerState_ = GameManagerState::ShowingTotalGameScoreMenu;
    menus::TotalGameScoreMenu* menu = totalGameScoreMenu.get();
    if (!menu) return;
    menu->gameObject().SetActive(true);
    std::string text = FormatText(Text("YouBeatTheMerryFive"), {std::to_string(t)}) + "\n" +
                       (t > th ? Text("NewHighScore") : FormatText(Text("HighScore"), {std::to_string(th)}));
    menu->SetTexts(std::move(text), TextAlignment::Center);
    menu->Show(0.0f, {});
}

void GameManager::OnChildMenuFinished(menus::MenuCommand chosenCommand) {
    // The state is copied and reset before the switch because the handlers set the state of the
    // next menu; resetting it afterwards would wipe that out, and the next answer would be
    // ignored.
    const GameManagerState was = gameManagerState_;
    gameManagerState_ = GameManagerState::Play;
    // The answered copy is released before the switch for the same reason: ShowFirstTimeMenu may
    // store the next copy in childMenu_ and set the flag again.
    if (destroyChildMenuOnFinish_) {
        if (menus::Menu* child = childMenu_.get()) engine().Destroy(&child->gameObject());
        childMenu_.reset();
        destroyChildMenuOnFinish_ = false;
    }
    LevelsManager* levels = Singletons::levelsManager();
    switch (was) {
        case GameManagerState::ShowingLeftRightMenu:
        case GameManagerState::ShowingHowToShootMenu:
        case GameManagerState::ShowingKeepTargetUpMenu:
        // Whatever the command, the saved flags decide what comes next.
        case GameManagerState::ShowingFingerControlAlternativeMenu: ShowFirstTimeMenusAndStartGame(); break;
        case GameManagerState::ShowingNextStageMenu:
        case GameManagerState::ShowingStageLostMenu:
        case GameManagerState::ShowingEndResultMenu:
            // Any command other than Ok loads nothing here.
            if (chosenCommand == menus::MenuCommand::Ok && levels) levels->FadeToLoadLevel();
            break;
        case GameManagerState::ShowingLastOpponentBeatenMenu: ShowTotalGameResultMenu(); break;
        case GameManagerState::ShowingTotalGameScoreMenu:
            if (levels) levels->FadeToCredits();
            break;
        case GameManagerState::Play: break;
    }
}

// ---- targets --------------------------------------------------------------------------------------

void GameManager::RegisterTarget(targets::ArrowTarget* arrowTarget) {
    if (!arrowTarget) return;
    // A second registration would attach a second listener and leave a second handle, and the
    // stage would wait for both to go.
    if (std::any_of(arrowTargets_.begin(), arrowTargets_.end(),
                    [arrowTarget](const auto& t) { return t.get() == arrowTarget; })) {
        return;
    }
    // The listener holds a handle, not a bare pointer, so an event raised after this manager is
    // destroyed does nothing.
    Ref<GameManager> self(this);
    const ListenerId id =
        arrowTarget->OnTargetEvent.Attach([self](targets::ArrowTarget* sender, targets::TargetEvent e) {
            if (self) self->OnTargetEvent(sender, e);
        });
    arrowTargets_.push_back(arrowTarget);
    targetListeners_.push_back(id);
}

void GameManager::DeregisterTarget(targets::ArrowTarget* arrowTarget) {
    for (size_t i = 0; i < arrowTargets_.size(); ++i) {
        if (arrowTargets_[i].get() != arrowTarget) continue;
        // Both vectors lose the same index, which keeps each remaining target paired with its
        // listener id.
        arrowTargets_.erase(arrowTargets_.begin() + std::ptrdiff_t(i));
        targetListeners_.erase(targetListeners_.begin() + std::ptrdiff_t(i));
        return;
    }
}

void GameManager::OnTargetEvent(targets::ArrowTarget* arrowTarget, const targets::TargetEvent& event) {
    // An escaped target counts as gone just like a destroyed one, so it cannot keep the stage from
    // ending. Other events leave the registry alone.
    if (event.Type() != targets::TargetEvent::EType::Destroyed &&
        event.Type() != targets::TargetEvent::EType::Escaped) {
        return;
    }
    for (size_t i = 0; i < arrowTargets_.size(); ++i) {
        if (arrowTargets_[i].get() != arrowTarget) continue;
        // Has to happen before DeregisterTarget, which erases the id needed to detach.
        arrowTarget->OnTargetEvent.Detach(targetListeners_[i]);
        break;
    }
    DeregisterTarget(arrowTarget);
}

void GameManager::RegisterTargetSpawner(targets::ITargetSpawner* targetSpawner) {
    // Kept as a Component handle so that a destroyed spawner is noticed. A spawner that is not a
    // component, or null, is ignored.
    auto* component = dynamic_cast<Component*>(targetSpawner);
    if (!component) return;
    if (std::any_of(targetSpawners_.begin(), targetSpawners_.end(),
                    [component](const auto& s) { return s.get() == component; })) {
        return;
    }
    targetSpawners_.push_back(component);
}

void GameManager::DeregisterTargetSpawner(targets::ITargetSpawner* targetSpawner) {
    auto* component = dynamic_cast<Component*>(targetSpawner);
    std::erase_if(targetSpawners_, [component](const auto& s) { return s.get() == component; });
}

// ---- queries --------------------------------------------------------------------------------------

bool GameManager::IsValidHorizAngle(float angle) const {
    // The fold makes equal directions compare equal: with a range of -30 to 30, an angle of 350
    // becomes -10 and passes. Both ends are included, and the minimum must not exceed the maximum
    // or nothing passes.
    const float a = targets::MiscUtilities::NormalizeDegAngle(angle);
    return a >= minHorizAngle && a <= maxHorizAngle;
}

void GameManager::Play2DAudio(AudioClipPtr clip) {
    // All callers share this one source, so each new clip takes the place of the one set before.
    if (AudioSource* source = audioSource.get()) {
        source->SetClip(std::move(clip));
        source->Play();
    }
}

}  // namespace fw::core
