/*
 * Plays the opponent as a small state machine: it searches, draws the bow, waits for its arrow and
 * comments on the shot, or scorns the player. Update runs the clock that ends the timed states,
 * while events from its own arrow, the player's arrow and the current target cut in between
 * frames. SetTarget is the one way to take or drop a target during play, and it keeps the event
 * subscription in step with arrowTarget. Two flags record stolen kills; they must be read before
 * the next ChangeToState, which clears them. InitializeLevel has to come before StartStage, whose
 * settings depend on opponentEnum.
 */
#include "targets/ComputerArcher.h"

#include <string>

#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "shooting/ArcherPlayer.h"
#include "shooting/ArcherPosition.h"
#include "shooting/ArrowControls.h"
#include "targets/Animal.h"
#include "targets/AnimalFlipBoardTarget.h"
#include "targets/ArrowTarget.h"
#include "targets/MiscUtilities.h"

namespace fw::targets {

using Face = OpponentWidget::FaceExpression;
using shooting::ArrowControls;
using shooting::ArrowEvent;

namespace {

// The group may sit anywhere below root, the sound is looked up from the group itself. A missing
// one gives null, which PlaySound and SetClips accept.
core::SoundSource* SoundBelow(GameObject* root, std::string_view group, std::string_view name) {
    GameObject* parent = MiscUtilities::FindInChildren(root, group);
    if (!parent) return nullptr;
    Transform* child = parent->transform().Find(name);
    return child ? child->gameObject().GetComponent<core::SoundSource>() : nullptr;
}

std::string NameOf(const ArrowTarget* target) { return target ? target->gameObject().name() : "null"; }

}  // namespace

// ---- creation and deployment ----------------------------------------------------------------------

void ComputerArcher::Create() {
    isPlayer = false;
    arrowTemplate = kArrowTemplate;
    useSmokeTrail = true;
    GameObject* self = &gameObject();
    winSound = SoundBelow(self, "CharacterSounds", "Win");
    loseSound = SoundBelow(self, "CharacterSounds", "Lose");
    missSound = SoundBelow(self, "CharacterSounds", "Miss");
    killSound = SoundBelow(self, "CharacterSounds", "Kill");
    curseSound = SoundBelow(self, "CharacterSounds", "Curse");
    retaliateSound = SoundBelow(self, "CharacterSounds", "Retaliate");
    hitSound = SoundBelow(self, "CharacterSounds", "Hit");
    drawSound = SoundBelow(self, "BowSounds", "DrawSound");
    releaseSound = SoundBelow(self, "BowSounds", "ReleaseSound");
}

void ComputerArcher::Start() {
    // Room made once, so that ChooseTarget needn't allocate during play unless there are more
    // targets than this.
    shootableTargets.reserve(kTargetRoom);
    if (shooting::ArcherPlayer* player = shooting::ArcherPlayer::instance()) {
        playerShoot_ = player->OnArcherShoot.Subscribe([this](ArrowControls* arrow) { OnPlayerShoot(arrow); });
    }
    // Deployed before the stage flow existed: listen to pausing now.
    ListenToPausing();
}

void ComputerArcher::Initialize() {
    Archer::Initialize();
    ListenToPausing();
    useArrowCamera = true;
    stateTime = 0.0f;
}

void ComputerArcher::ListenToPausing() {
    // Both Start and Initialize call this, in either order; the second call finds the subscription
    // and leaves it, so a pause is heard once.
    if (paused_.attached()) return;
    if (auto* gm = core::Singletons::gameManager()) {
        paused_ = gm->OnPaused.Subscribe([this] { OnPaused(); });
        unpaused_ = gm->OnUnpaused.Subscribe([this] { OnUnpaused(); });
    }
}

void ComputerArcher::OnDestroy() {
    // These callbacks hold a bare this and must not outlive the archer.
    playerShoot_.Reset();
    paused_.Reset();
    unpaused_.Reset();
    targetEvents_.Reset();
    playerArrowEvents_.Reset();
}

void ComputerArcher::InitializeLevel() {
    // Set before the clips are loaded, since SetClips builds its folder from it. Without a levels
    // manager the earlier opponent stays.
    if (auto* levels = core::Singletons::levelsManager()) opponentEnum = levels->level;
    if (OpponentWidget* widget = portrait()) widget->SetOpponent(opponentEnum);
    stageScore = 0;
    SetClips(winSound.get(), "Win");
    SetClips(loseSound.get(), "Loss");
    SetClips(hitSound.get(), "Hit1", "Hit2");
    SetClips(missSound.get(), "Miss1", "Miss2", "Miss3");
    SetClips(killSound.get(), "Kill");
    SetClips(curseSound.get(), "Curse");
    SetClips(retaliateSound.get(), "Retaliate");
}

void ComputerArcher::SetClips(core::SoundSource* soundSource, std::string_view clipName1, std::string_view clipName2,
                              std::string_view clipName3) {
    if (!soundSource) return;
    // Replaces the clips of the opponent before; without this, old and new voices would mix.
    soundSource->clips.clear();
    const std::string folder = "Opponents/" + std::string(core::LevelName(opponentEnum)) + "/";
    for (std::string_view name : {clipName1, clipName2, clipName3}) {
        // Names left out are empty and skipped, so "Hit1" and "Hit2" give two clips from the
        // opponent's folder.
        if (!name.empty()) soundSource->clips.push_back(engine().resources().LoadClip(folder + std::string(name)));
    }
}

void ComputerArcher::StartStage() {
    const core::Level level = opponentEnum;
    choosingDuration = core::LevelsManager::OpponentChoosingDuration(level);
    accuracy = core::LevelsManager::OpponentAccuracy(level);
    releaseSpeed = core::LevelsManager::OpponentReleaseSpeed(level);
    // LoadArrow does nothing while an arrow is on the bow, so the old one has to go first.
    DestroyArrow();
    LoadArrow();
    SetTarget(nullptr);
    // Must follow SetTarget, which enters SEARCHING with a lifetime of 0. With a choosing duration
    // of 3 s, the first target is chosen no sooner than 6 s into the stage.
    stateLifetime = 2.0f * choosingDuration;
}

void ComputerArcher::Deactivate() {
    if (!gameObject().activeInHierarchy()) return;
    ForgetShotArrow();
    DestroyArrow();
    gameObject().SetActive(false);
    targetEvents_.Reset();
    arrowTarget.reset();
    // Leaves the archer searching without a target and with both stolen-kill flags cleared, ready
    // to be switched on again.
    ChangeToState(State::SEARCHING, 0.0f);
}

Routine ComputerArcher::PlayWinSound() {
    co_await WaitSeconds(kEndVoiceDelay);
    PlaySound(winSound);
}

Routine ComputerArcher::PlayLoseSound() {
    co_await WaitSeconds(kEndVoiceDelay);
    PlaySound(loseSound);
}

OpponentWidget* ComputerArcher::portrait() const {
    // The current bar's portrait; a scene without a bar may still have one of its own.
    if (menus::IngameMenu* bar = menus::IngameMenu::instance()) {
        if (OpponentWidget* widget = bar->opponentWidget.get()) return widget;
    }
    // The search through the scene is done when nothing is remembered or the remembered portrait
    // is gone.
    if (!portrait_) portrait_ = engine().FindObjectOfType<OpponentWidget>();
    return portrait_.get();
}

void ComputerArcher::ShowFace(Face face) {
    if (OpponentWidget* widget = portrait()) widget->Show(face);
}

void ComputerArcher::PlaySound(const Ref<core::SoundSource>& sound) {
    if (core::SoundSource* s = sound.get()) s->Play();
}

// ---- aiming ----------------------------------------------------------------------------------------

bool ComputerArcher::IsClearFirePathTo(ArrowTarget* target) const {
    if (!target) return false;
    const Vector3 from = GetOwnReleasePosition();
    const Vector3 direction = target->GetTargetPoint() - from;
    if (math::SqrMagnitude(direction) <= 0.0f) return false;
    RaycastHit hit;
    // A ray that hits nothing isn't a clear path: the first thing hit must be a collider belonging
    // to the target itself.
    if (!Physics::Raycast(from, direction, hit)) return false;
    return ArrowTarget::GetTargetOfCollider(hit.collider.get()) == target;
}

bool ComputerArcher::CanShootAt(ArrowTarget* target) const {
    // Three tests in turn: nothing in the way, a direction that the stage allows, and a target
    // within reach at this release speed.
    if (!IsClearFirePathTo(target)) return false;
    auto* gm = core::Singletons::gameManager();
    const shooting::ArcherPosition* playerPosition = gm ? gm->playerArcherPosition.get() : nullptr;
    if (gm && playerPosition) {
        // Height is left out on both sides. The angle lies between the player position's forward
        // and the line from this archer to the target; without a player position the test is
        // skipped.
        const float angle = math::Angle(MiscUtilities::GetHorizontalComponent(playerPosition->transform().forward()),
                                        MiscUtilities::GetHorizontalComponent(target->transform().position() -
                                                                              transform().position()));
        if (!gm->IsValidHorizAngle(angle)) return false;
    }
    // A zero shoot direction means that no shot at this speed gets there.
    return math::SqrMagnitude(target->ComputeShootDirection(GetOwnReleasePosition(), releaseSpeed)) > 0.0f;
}

ArrowTarget* ComputerArcher::ChooseTarget(bool& isShootable) {
    // Sorts the shootable targets into the player's last injured one, special flip boards and the
    // rest. To retaliate, the player's target comes first; otherwise one of the rest is drawn with
    // equal chances, then the player's target is taken, and a special board comes last.
    isShootable = false;
    auto* gm = core::Singletons::gameManager();
    if (!gm) return nullptr;
    shootableTargets.clear();
    bool playerTargetShootable = false;
    ArrowTarget* special = nullptr;
    for (const Ref<ArrowTarget>& ref : gm->GetTargets()) {
        ArrowTarget* t = ref.get();
        if (!t || !t->IsReady() || !t->IsTargetForScoring() || !CanShootAt(t)) continue;
        if (t == playerTarget.get()) {
            playerTargetShootable = true;
        } else if (auto* board = dynamic_cast<AnimalFlipBoardTarget*>(t); board && board->IsSpecialAnimal) {
            special = t;
        } else {
            shootableTargets.push_back(t);
        }
    }
    ArrowTarget* chosen = nullptr;
    if (playerTargetShootable && wantsToRetaliate) {
        chosen = playerTarget.get();
    } else if (!shootableTargets.empty()) {
        // The upper end is excluded: three targets give an index of 0, 1 or 2.
        chosen = shootableTargets[size_t(Random::Range(0, int(shootableTargets.size())))];
    } else if (playerTargetShootable) {
        chosen = playerTarget.get();
    } else {
        chosen = special;
    }
    // Emptied so that the list doesn't keep pointing at targets between choices.
    shootableTargets.clear();
    isShootable = chosen != nullptr;
    return chosen;
}

void ComputerArcher::SetTarget(ArrowTarget* target) {
    missedAttemptsAtThisTarget = 0;
    lastHitTarget.reset();
    // Choosing the same target again keeps the subscription that is already there; any other
    // choice drops the old one before arrowTarget changes, so the old target can no longer report
    // here.
    const bool same = target && target == arrowTarget.get() && targetEvents_.attached();
    if (!same) targetEvents_.Reset();
    arrowTarget = target;
    if (target) {
        if (!same) {
            targetEvents_ = target->OnTargetEvent.Subscribe(
                [this](ArrowTarget* sender, TargetEvent e) { OnTargetEvent(sender, e); });
        }
        // The state is left alone here: SEARCHING notices the target at the next Update and starts
        // drawing, and a draw under way goes on towards the new one.
        return;
    }
    DestroyArrow();
    // A lifetime of 0 lets the search pick again as soon as the stage runs on.
    ChangeToState(State::SEARCHING, 0.0f);
}

void ComputerArcher::StartDrawingArrow() {
    LoadArrow();
    PlaySound(drawSound);
    ChangeToState(State::DRAWING_BOW, 0.5f * choosingDuration);
}

void ComputerArcher::LoadArrow() {
    // An arrow already on the bow is kept, for instance when the target was lost during the draw.
    if (loadedArrowControls) return;
    Archer::LoadArrow();
    ForgetShotArrow();
}

void ComputerArcher::Shoot() {
    ArrowTarget* target = arrowTarget.get();
    ArrowControls* arrow = loadedArrowControls.get();
    if (!target || !arrow) {
        SetTarget(nullptr);
        return;
    }
    // From the point its clear-shot test looks from: the bow at its eye, not its feet.
    const Vector3 p = GetOwnReleasePosition();
    // Worked out afresh, since the target may have moved since it was chosen.
    Vector3 d = target->ComputeShootDirection(p, releaseSpeed);
    if (math::SqrMagnitude(d) <= 0.0f) {
        SetTarget(nullptr);  // out of reach after all: look for another
        return;
    }
    // Set back along the exact direction by the arrow's length; the error below turns the arrow
    // but doesn't shift its start.
    arrow->transform().SetPosition(p - d * arrow->length);
    PlaySound(releaseSound);
    // An accuracy of 1 gives no error, 0.8 gives a fifth of the full error; each axis gets its
    // own.
    const float spread = (1.0f - accuracy) * kAimErrorPerInaccuracy;
    d.x = MiscUtilities::Distort(d.x, spread);
    d.y = MiscUtilities::Distort(d.y, spread);
    d.z = MiscUtilities::Distort(d.z, spread);
    arrow->Show();
    arrow->transform().SetRotation(math::LookRotation(d, math::kUp));
    if (useArrowCamera) {
        arrow->Shoot(releaseSpeed, arrow->transform().position(), arrow->transform().rotation(), kShotFieldOfView,
                     0.0f);
    } else {
        arrow->Shoot(releaseSpeed, std::nullopt, std::nullopt, kShotFieldOfView, 0.0f);
    }
    // No lifetime ends this state. The flags are cleared, so that a kill stolen from here on is
    // one that happened during this flight.
    stateTime = 0.0f;
    stateLifetime = 0.0f;
    playerStoleKillDuringLastState = false;
    opponentStoleKillDuringLastState = false;
    state = State::WAITING_FOR_ARROW_TO_HIT;
    OnShoot();
}

// ---- the state machine -------------------------------------------------------------------------------

void ComputerArcher::Update() {
    auto* gm = core::Singletons::gameManager();
    // The clock stands still while the stage isn't active, so the time left in a state carries
    // over.
    if (!gm || !gm->isStageActive()) return;
    stateTime += time().deltaTime;
    ProcessStates();
}

void ComputerArcher::Scorn() {
    // The lifetime of the search that follows the scorn, read when SCORNING_PLAYER ends.
    interruptedStateRestLifetime = kSearchAfterScorn;
    ChangeToState(State::SCORNING_PLAYER, kScornDuration);
}

void ComputerArcher::ProcessStates() {
    switch (state) {
        case State::SEARCHING: {
            if (playerStoleKillDuringLastState) {
                Scorn();
            } else if (arrowTarget) {
                StartDrawingArrow();
            } else {
                // The gaze changes side each time stateTime × rate passes a whole number: a rate
                // of 2 would mean left for half a second, then right for half a second. A frame
                // that swaps the gaze leaves the choosing to a later one.
                const bool left = int64_t(stateTime * kGazeSwapRate) % 2 == 0;
                if (left != isSearchingLeft) {
                    isSearchingLeft = left;
                    ShowFace(left ? Face::SEARCHING_LEFT : Face::SEARCHING_RIGHT);
                } else if (stateTime >= stateLifetime) {
                    bool isShootable = false;
                    if (ArrowTarget* chosen = ChooseTarget(isShootable)) {
                        SetTarget(chosen);
                    } else {
                        // Nothing to shoot at: try again after another choosing duration. Moving
                        // the end instead of restarting the clock keeps the gaze in rhythm.
                        stateLifetime = stateTime + choosingDuration;
                    }
                }
            }
            break;
        }
        case State::DRAWING_BOW:
            // The target can vanish without an event, so the reference is checked before the time.
            if (!arrowTarget) {
                ChangeToState(State::SEARCHING, choosingDuration);
            } else if (stateTime >= stateLifetime) {
                // Tested again at the moment of release, as something may have moved into the way
                // during the draw.
                if (CanShootAt(arrowTarget.get())) {
                    Shoot();
                } else {
                    SetTarget(nullptr);
                }
            }
            break;
        case State::COMMENTING_OWN_SHOT:
            if (playerStoleKillDuringLastState) {
                Scorn();
            } else if (stateTime >= stateLifetime) {
                if (arrowTarget) {
                    StartDrawingArrow();
                } else {
                    ChangeToState(State::SEARCHING, choosingDuration);
                }
            }
            break;
        // Ended by events of the arrow or the target, never by the clock.
        case State::WAITING_FOR_ARROW_TO_HIT: break;
        case State::SCORNING_PLAYER:
            if (stateTime >= stateLifetime) ChangeToState(State::SEARCHING, interruptedStateRestLifetime);
            break;
    }
}

void ComputerArcher::ChangeToState(State newState, float lifetime) {
    state = newState;
    stateTime = 0.0f;
    stateLifetime = lifetime;
    switch (newState) {
        case State::SEARCHING: ShowFace(isSearchingLeft ? Face::SEARCHING_LEFT : Face::SEARCHING_RIGHT); break;
        case State::DRAWING_BOW: ShowFace(Face::DRAWING_BOW); break;
        case State::COMMENTING_OWN_SHOT:
            // A stolen kill outranks the plain result. A result of NONE or PLAYER_STOLE_KILL
            // leaves the face as it was.
            if (opponentStoleKillDuringLastState) {
                ShowFace(Face::GLOAT);
            } else if (ownResult == Result::MISSED) {
                ShowFace(Face::OWN_MISS1);
            } else if (ownResult == Result::INJURED || ownResult == Result::HIT) {
                ShowFace(Face::OWN_HIT_EASY);
            }
            break;
        case State::WAITING_FOR_ARROW_TO_HIT: break;
        case State::SCORNING_PLAYER: ShowFace(Face::ANGRY_1); break;
    }
    // Cleared last, because the face above depends on one of them. A flag therefore lasts until
    // the next change of state.
    playerStoleKillDuringLastState = false;
    opponentStoleKillDuringLastState = false;
}

void ComputerArcher::CommentOwnShotWithVoice() {
    // Has to be called before ChangeToState, which would clear both flags. If the player stole the
    // kill the archer stays silent here, since the curse has been played already.
    if (playerStoleKillDuringLastState) return;
    if (opponentStoleKillDuringLastState) {
        PlaySound(retaliateSound);
        return;
    }
    switch (ownResult) {
        case Result::HIT: PlaySound(killSound); break;
        case Result::INJURED: PlaySound(hitSound); break;
        case Result::MISSED: PlaySound(missSound); break;
        case Result::NONE:
        case Result::PLAYER_STOLE_KILL: break;
    }
}

// ---- own arrows ------------------------------------------------------------------------------------

void ComputerArcher::OnArrowEvent(ArrowControls* sender, ArrowEvent event) {
    Archer::OnArrowEvent(sender, event);
    ArrowTarget* target = sender ? sender->GetTarget() : nullptr;
    switch (event.Type()) {
        case ArrowEvent::EType::KilledTarget: OnTargetKilled(target); break;
        case ArrowEvent::EType::InjuredTarget: OnTargetInjured(target); break;
        case ArrowEvent::EType::HitScenery:
        case ArrowEvent::EType::FlewTooFar: OnTargetMissed(); break;
        case ArrowEvent::EType::HitFruitTarget: break;
        case ArrowEvent::EType::StopWatching:
            // Normally the comment has begun by now and nothing more is due. Still waiting means
            // that no result led to a comment, as after a fruit hit, so the next shot or search
            // starts from here.
            if (playerStoleKillDuringLastState) {
                Scorn();
            } else if (state == State::WAITING_FOR_ARROW_TO_HIT) {
                if (arrowTarget) {
                    StartDrawingArrow();
                } else {
                    ChangeToState(State::SEARCHING, choosingDuration);
                }
            }
            break;
    }
}

void ComputerArcher::OnTargetKilled(ArrowTarget* eventTarget) {
    ownResult = Result::HIT;
    // Killing the animal the player injured last counts as stealing it, and it settles any wish to
    // retaliate. The flag is set before the voice and the face, which both depend on it.
    if (eventTarget && eventTarget == playerTarget.get()) {
        opponentStoleKillDuringLastState = true;
        wantsToRetaliate = false;
        playerTarget.reset();
    }
    // Speaks just while the shot is still awaited; if another event has changed the state, the
    // face changes without a voice.
    if (state == State::WAITING_FOR_ARROW_TO_HIT) CommentOwnShotWithVoice();
    ChangeToState(State::COMMENTING_OWN_SHOT, kCommentDuration);
}

void ComputerArcher::OnTargetInjured(ArrowTarget* eventTarget) {
    auto* animal = dynamic_cast<Animal*>(eventTarget);
    if (animal && animal->currentHitPoints > 0) {
        missedAttemptsAtThisTarget = 0;
        // Remembered so that OnPlayerArrowEvent can tell whether the player finished off an animal
        // this archer had wounded.
        lastHitTarget = eventTarget;
        // Raises NONE or MISSED to INJURED; a HIT is not lowered.
        if (ownResult == Result::NONE || ownResult == Result::MISSED) ownResult = Result::INJURED;
        const float roll = Random::Value();
        if (roll < kInjuredCommentChance && state == State::WAITING_FOR_ARROW_TO_HIT) CommentOwnShotWithVoice();
    } else if (ownResult == Result::NONE) {
        ownResult = Result::MISSED;
    }
    ChangeToState(State::COMMENTING_OWN_SHOT, kCommentDuration);
}

void ComputerArcher::OnTargetMissed() {
    ownResult = Result::MISSED;
    const float commentRoll = Random::Value();
    // The voice comes first, because SetTarget below would leave the waiting state and silence it.
    if (commentRoll <= kMissCommentChance && state == State::WAITING_FOR_ARROW_TO_HIT) CommentOwnShotWithVoice();
    missedAttemptsAtThisTarget += 1;
    // Giving up enters SEARCHING, and the change below replaces that with the comment. When the
    // comment ends without a target, a new search begins. SetTarget also sets the count of misses
    // back to 0.
    if (missedAttemptsAtThisTarget >= kMissesBeforeGivingUp && Random::Value() <= kGiveUpChance) SetTarget(nullptr);
    ChangeToState(State::COMMENTING_OWN_SHOT, kCommentDuration);
}

// ---- the player's arrows ----------------------------------------------------------------------------

void ComputerArcher::OnPlayerShoot(ArrowControls* shotPlayerArrowControls) {
    // Follows the player's latest arrow alone; a null arrow leaves nothing to follow.
    playerArrowEvents_.Reset();
    playerArrow = shotPlayerArrowControls;
    if (shotPlayerArrowControls) {
        playerArrowEvents_ = shotPlayerArrowControls->OnArrowEvent.Subscribe(
            [this](ArrowControls* sender, ArrowEvent e) { OnPlayerArrowEvent(sender, e); });
    }
}

void ComputerArcher::OnPlayerArrowEvent(ArrowControls* sender, ArrowEvent event) {
    if (sender != playerArrow.get()) {
        const ArrowControls* expected = playerArrow.get();
        Log::Error(gameObject().name() + " got PlayerArrowEvent from unkown sender: " +
                   (sender ? sender->gameObject().name() : std::string("null")) + " was expecting " +
                   (expected ? expected->gameObject().name() : std::string("null")));
        return;
    }
    ArrowTarget* target = sender->GetTarget();
    switch (event.Type()) {
        case ArrowEvent::EType::StopWatching:
            playerArrowEvents_.Reset();
            playerArrow.reset();
            break;
        case ArrowEvent::EType::InjuredTarget: {
            // Remembered even when not retaliating: ChooseTarget then passes it over while
            // ordinary targets are left.
            playerTarget = target;
            auto* animal = dynamic_cast<Animal*>(target);
            // Goes after the player's animal at once if the release speed is at least its
            // remaining hit points: a speed of 30 accepts 25 points left, not 35.
            if (animal && wantsToRetaliate && releaseSpeed >= float(animal->currentHitPoints) && CanShootAt(target)) {
                SetTarget(target);
            }
            break;
        }
        case ArrowEvent::EType::KilledTarget:
            // A theft needs the archer's current target to be the one it injured last. SetTarget
            // clears both, so an earlier change of target means no grudge, and one already held
            // isn't renewed.
            if (target && target == arrowTarget.get() && target == lastHitTarget.get() && !wantsToRetaliate) {
                wantsToRetaliate = true;
                // Picked up as scorn by ProcessStates or when the archer's own arrow stops being
                // watched, unless a change of state clears it first.
                playerStoleKillDuringLastState = true;
                PlaySound(curseSound);
            }
            break;
        default: break;
    }
}

void ComputerArcher::OnTargetEvent(ArrowTarget* sender, const TargetEvent& event) {
    // Injuries and kills are handled through the arrows' events; here it matters only that the
    // target is gone.
    if (event.Type() != TargetEvent::EType::Destroyed && event.Type() != TargetEvent::EType::Escaped) return;
    if (sender == arrowTarget.get()) {
        SetTarget(nullptr);
        return;
    }
    Log::Error("Got a target event " + std::string(TargetEvent::Name(event.Type())) + " from unknown target " +
               NameOf(sender) + " my target: " + NameOf(arrowTarget.get()));
}

}  // namespace fw::targets
