/*
 * Carries one arrow from the bow to its end through the states Loaded, Flying and Stuck. Init
 * borrows a sound set, measures the arrow and hides it. Shoot fixes the launch values and may
 * bring in a chase camera, and LateUpdate then moves the arrow and searches for a hit until
 * something is struck. SearchHit freezes the arrow in place and hands over to the animal, target
 * or scenery handler, which raises the event that listeners act on. They read arrowTop, hitSpeed
 * and the target from the arrow itself, so these are set before the event goes out. After a hit
 * Watch decides when the shot is over, and OnDestroy reports StopWatching for arrows that go in
 * other ways.
 */
#include "shooting/ArrowControls.h"

#include <string_view>

#include "core/ArrowManager.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/LevelsManager.h"
#include "core/Singletons.h"
#include "core/SoundSource.h"
#include "core/TimeManager.h"
#include "menus/GUIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "shooting/Archer.h"
#include "shooting/ArrowFollowCamera.h"
#include "shooting/ArrowSoundEmitter.h"
#include "shooting/Ballistics.h"
#include "targets/Animal.h"
#include "targets/ArrowTarget.h"
#include "targets/MiscUtilities.h"
#include "targets/ObjectPool.h"

namespace fw::shooting {
namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    // The size test has to come first: with a suffix longer than the name the unsigned subtraction
    // would wrap to a huge offset and substr would throw.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Returns null when the set has no child of that name. PlaySound skips null sounds, so an
// incomplete set leaves a surface silent instead of stopping the shot.
Ref<core::SoundSource> SoundOf(GameObject* sounds, std::string_view name) {
    GameObject* child = targets::MiscUtilities::FindInChildren(sounds, name);
    return child ? child->GetComponent<core::SoundSource>() : nullptr;
}

float Gravity() {
    auto* levels = core::Singletons::levelsManager();
    return levels ? levels->Gravity() : Ballistics::kGravity;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------

void ArrowControls::Init(Archer* owner_, const Color& color) {
    // The owner must be set before SetState below, because leaving the desktop slow motion asks
    // the owner whether it is the player.
    owner = owner_;
    if (auto* pool = core::Singletons::arrowSoundsPool()) {
        if (GameObject* sounds = pool->Get()) {
            sounds->transform().SetPositionAndRotation(transform().position(), transform().rotation());
            // The set rides along rather than being a child, so that it outlives the arrow.
            if (auto* emitter = sounds->GetComponent<ArrowSoundEmitter>()) {
                emitter->Follow(&gameObject());
                soundEmitter_ = emitter;
            } else {
                sounds->transform().SetParent(&transform());
            }
            hitWoodSound = SoundOf(sounds, "HitWoodSound");
            hitWaterSound = SoundOf(sounds, "HitWaterSound");
            hitVibrateSound = SoundOf(sounds, "HitVibrateSound");
            hitRockSound = SoundOf(sounds, "HitRockSound");
            hitGrassSound = SoundOf(sounds, "HitGrassSound");
            hitFoliageSound = SoundOf(sounds, "HitFoliageSound");
            hitMetalSound = SoundOf(sounds, "HitMetalSound");
            hitDefaultSound = SoundOf(sounds, "HitDefaultSound");
            flySound = SoundOf(sounds, "FlySound");
        }
    }

    renderComponents.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) renderComponents.emplace_back(r);
    smokeTrail_ = targets::MiscUtilities::FindInChildren(&gameObject(), "Smoke Trail");
    SetSmokeTrail(false);

    score = 0;
    // Clearing the flag here is what lets the Hide at the end work: Hide returns early when the
    // flag is already true and would leave the renderers as they were.
    isHidden = false;
    keepWatching = false;
    stateTime = 0.0f;
    wasCancelPressed = false;
    sentStopWatching = false;
    isPaused = false;
    useSmokeTrail = owner_ && owner_->useSmokeTrail;
    // The scale goes back to one before the meshes are measured, so that the sum below is the
    // length at scale 1.
    transform().SetLocalScale(math::kOne);
    length = 0.0f;

    for (auto& ref : renderComponents) {
        MeshRenderer* r = ref.get();
        const std::string& name = r->gameObject().name();
        // Parts are told apart by the ending of their names. Shaft and feathers take the archer's
        // colour, while shaft and head count towards the length: a shaft of 0.7 and a head of 0.1
        // give 0.8, and the feathers add nothing.
        if (EndsWith(name, "_Shaft") || EndsWith(name, "_Feathers")) r->material().color = color;
        if (EndsWith(name, "_Shaft") || EndsWith(name, "_Top")) length += r->bounds().size().z;
    }
    unscaledLength = length;

    SetState(EState::Loaded);
    if (auto* arrows = core::Singletons::arrowManager()) {
        arrows->RegisterArrow(this);
        // Remembered so that OnDestroy deregisters only an arrow that was really registered.
        registered_ = true;
    }
    Hide();
}

void ArrowControls::OnEnable() {
    if (auto* gm = core::Singletons::gameManager()) {
        paused_ = gm->OnPaused.Subscribe([this] { isPaused = true; });
        unpaused_ = gm->OnUnpaused.Subscribe([this] { isPaused = false; });
        // Pausing may have begun before this arrow was enabled, and the events tell only of later
        // changes.
        isPaused = gm->isPaused();
    }
}

void ArrowControls::Show() {
    if (!isHidden) return;
    isHidden = false;
    for (auto& r : renderComponents) {
        if (r) r->SetEnabled(true);
    }
}

// Turns off the renderers and nothing else. A hidden arrow still updates, so one that vanished in
// water or leaves is watched and ended like a visible one.
void ArrowControls::Hide() {
    if (isHidden) return;
    isHidden = true;
    for (auto& r : renderComponents) {
        if (r) r->SetEnabled(false);
    }
}

targets::ArrowTarget* ArrowControls::GetTarget() const { return arrowTarget.get(); }

void ArrowControls::SetScale(float scale) {
    transform().SetLocalScale(Vector3(scale));
    // Worked out from the length at scale 1, so repeated calls do not pile up: with 0.8,
    // SetScale(2) gives 1.6 and a following SetScale(1.5) gives 1.2. Init has to run first, as it
    // measures that length.
    length = unscaledLength * scale;
}

void ArrowControls::SetSmokeTrail(bool on) {
    if (GameObject* trail = smokeTrail_.get()) trail->SetActive(on);
}

// ---- launch ---------------------------------------------------------------------------------------

void ArrowControls::Shoot(float force, std::optional<Vector3> cameraPos, std::optional<Quaternion> cameraQ,
                          float fov, float bowAngle_) {
    bowAngle = bowAngle_;
    arrowDirection = transform().forward();
    // The launch velocity is kept whole for the parabola and also split in two: gravity changes
    // only the vertical part, and desktop steering turns only the horizontal one.
    startVelocity = force * arrowDirection;
    horizontalVelocity = math::Horizontal(startVelocity);
    verticalVelocity = Vector3(0.0f, startVelocity.y, 0.0f);
    steered_ = false;
    // Also sets stateTime to zero, which is the time the parabola in Move is reckoned from.
    SetState(EState::Flying);
    // The transform sits at the rear end, so the tip lies one length ahead. Flight, range and hits
    // are all reckoned from the tip.
    arrowTop = startingLocation = transform().position() + arrowDirection * length;
    oldArrowTop = arrowTop;
    if (useSmokeTrail) SetSmokeTrail(true);

    if (cameraPos) {
        auto* pool = core::Singletons::arrowFollowCameraPool();
        GameObject* camObject = pool ? pool->Get() : nullptr;
        auto* follow = camObject ? camObject->GetComponent<ArrowFollowCamera>() : nullptr;
        if (follow) {
            // The camera starts from the given pose, and Follow then chases from there. Both
            // handles are stored only when the pooled object really has a follow component, so
            // they are set together.
            camObject->transform().SetPositionAndRotation(*cameraPos, cameraQ.value_or(math::kIdentity));
            camera = camObject;
            arrowFollowCamera = follow;
            const bool isPlayer = owner && owner->isPlayer;
            Camera* cam = follow->camera();
            if (isPlayer) {
                if (cam) cam->gameObject().SetTag("MainCamera");
                if (auto* cm = core::CameraManager::Instance()) cm->SetMainCamera(cam);
                // With zero, Chase applies the full position smoothing from the first frame. The
                // 0.1 for other archers makes it build up slowly instead, reaching full strength
                // after about 0.6 seconds.
                follow->positionSaturationDuration = 0.0f;
                follow->positionSmooth = 150.0f;
            } else {
                if (cam) cam->gameObject().SetTag("Untagged");
                follow->positionSaturationDuration = 0.1f;
                follow->positionSmooth = 275.0f;
            }
            follow->Follow(this, fov, isPlayer);
        } else {
            Log::Warning("ArrowControls: no chase camera to follow \"" + gameObject().name() + "\"");
        }
    }
    PlaySound(flySound);
}

// ---- every frame ----------------------------------------------------------------------------------

void ArrowControls::LateUpdate() {
    // A pause stops stateTime as well, so the flight and the watch go on from the same moment
    // afterwards.
    if (isPaused) return;
    const float dt = time().deltaTime;
    stateTime += dt;
    switch (state) {
        case EState::Flying:
            // Steering comes before Move, so that a key pressed in this frame already bends this
            // frame's step.
            if (IsDesktopTestMode()) DesktopSteering(dt);
            Move(dt);
            SearchHit();
            break;
        case EState::Stuck:
            Watch(dt);
            break;
        case EState::Loaded:
            break;
    }
}

// Finds the new tip, then places the arrow behind it. With g = 10, no wind and a launch velocity
// of (0, 10, 50), the tip at 0.5 seconds is (0, 3.75, 25) from the start and the vertical speed is
// 5.
void ArrowControls::Move(float dt) {
    const float g = Gravity();
    // Kept up to date even when the parabola gives the position, because the direction, GetSpeed
    // and a later switch to steering all depend on it.
    verticalVelocity += Vector3(0.0f, -g * dt, 0.0f);
    oldArrowTop = arrowTop;
    auto* gm = core::Singletons::gameManager();
    const Vector3 wind = gm ? gm->GetWindVelocity() : math::kZero;
    if (!steered_) {
        // Exact for any frame rate: the closed-form parabola from the launch point.
        const float t = stateTime;
        arrowTop = startingLocation + startVelocity * t + Vector3(0.0f, -0.5f * g * t * t, 0.0f) + wind * t;
    } else {
        // A steered flight no longer matches the launch values, so it goes on step by step from
        // wherever the tip was.
        arrowTop += (verticalVelocity + horizontalVelocity + wind) * dt;
    }
    // The wind carries the arrow but does not turn it.
    arrowDirection = math::Normalized(verticalVelocity + horizontalVelocity);
    PlaceArrow(arrowTop - length * arrowDirection);
}

void ArrowControls::PlaceArrow(const Vector3& rearEnd) {
    const Quaternion look = math::LookRotation(arrowDirection, math::kUp);
    // The roll is multiplied on the right, so it turns the arrow about its own forward axis and
    // leaves the flight direction alone.
    transform().SetPositionAndRotation(rearEnd, look * math::AngleAxis(bowAngle, math::kForward));
}

void ArrowControls::SearchHit() {
    auto* gm = core::Singletons::gameManager();
    const float range = gm ? gm->arrowRange : 110.0f;
    // The range is tested before the sweep, so an arrow that crosses the limit in this frame
    // strikes nothing. Its state is still Flying when it is destroyed, which makes OnDestroy stop
    // the flight sound and report StopWatching.
    if (math::Distance(arrowTop, startingLocation) > range) {
        Raise(ArrowEvent::EType::FlewTooFar);
        engine().Destroy(&gameObject());
        return;
    }
    RaycastHit hit;
    // Sweeps the whole way the tip went since the last frame. At 90 units per second and 60 frames
    // that is 1.5 units, enough to jump over a thin board if only the end point were tested.
    if (!Physics::Linecast(oldArrowTop, arrowTop, hit, layerMask)) return;
    GameObject* struck = hit.gameObject();
    if (!struck) return;

    if (flySound) flySound->Stop();
    SetState(EState::Stuck);
    if (useSmokeTrail) {
        if (camera) {
            SetSmokeTrail(false);
        } else {
            Invoke(kSmokeTrailLinger, [this] { SetSmokeTrail(false); });
        }
    }
    arrowTop = hit.point;
    // Puts the rear end 0.9 lengths before the surface. An arrow 0.8 long starts 0.72 in front of
    // it and reaches 0.08 inside.
    PlaceArrow(hit.point - kStuckDepth * length * arrowDirection);
    // From here on the arrow moves with whatever it struck.
    transform().SetParent(&struck->transform());
    // Must be stored before the handlers below raise their events: the chase camera takes the
    // strength of its hit shake from it.
    hitSpeed = GetSpeed();

    if (struck->CompareTag("Animal")) {
        AnimalHit(hit);
    } else if (struck->CompareTag("FruitTarget")) {
        TargetHit(hit);
    } else {
        SceneryHit(hit);
    }
    // A stuck arrow makes no more sounds: the hit plays out where it struck, then the set goes back.
    ReleaseSounds();
}

// Lets go of the set and empties the handles, after which PlaySound does nothing. OnDestroy calls
// this too, and after a hit it then finds only empty handles.
void ArrowControls::ReleaseSounds() {
    if (auto* emitter = soundEmitter_.get()) emitter->Release();
    soundEmitter_.reset();
    for (Ref<core::SoundSource>* s : {&hitWoodSound, &hitWaterSound, &hitGrassSound, &hitRockSound, &hitMetalSound,
                                      &hitDefaultSound, &hitVibrateSound, &hitFoliageSound, &flySound}) {
        s->reset();
    }
}

void ArrowControls::AnimalHit(const RaycastHit& hit) {
    if (auto* target = targets::Animal::GetTargetFromPart(hit.gameObject())) {
        // Set before the event is raised, because the chase camera asks GetTarget while handling
        // it and would otherwise watch the ground.
        arrowTarget = target;
        const bool killed = target->OnDirectArrowHit(hit, hitSpeed, arrowDirection, owner.get(), score);
        Raise(killed ? ArrowEvent::EType::KilledTarget : ArrowEvent::EType::InjuredTarget);
        AttachTarget();
        PlayEffect(core::Singletons::woodHitTemplate(), hit);
    } else {
        Raise(ArrowEvent::EType::InjuredTarget);
    }
    PlaySound(hitWoodSound);
}

void ArrowControls::TargetHit(const RaycastHit& hit) {
    auto* target = targets::ArrowTarget::GetTargetOfCollider(hit.collider);
    arrowTarget = target;
    if (!target) {
        // The scene puts every target board under a target; one that is not is scenery.
        Log::Warning("ArrowControls: \"" + hit.gameObject()->name() + "\" is tagged FruitTarget but has no target");
        Raise(ArrowEvent::EType::HitScenery);
        PlaySound(hitDefaultSound);
        return;
    }
    switch (target->GetMaterialType()) {
        case targets::HitSoundType::Wood:
            PlaySound(hitWoodSound);
            PlayEffect(core::Singletons::woodHitTemplate(), hit);
            break;
        case targets::HitSoundType::Vibrate: PlaySound(hitVibrateSound); break;
        case targets::HitSoundType::Water:
            PlaySound(hitWaterSound);
            PlayEffect(core::Singletons::waterSplash(), hit);
            break;
        case targets::HitSoundType::Grass: PlaySound(hitGrassSound); break;
        case targets::HitSoundType::Metal:
        case targets::HitSoundType::Fruit: break;
    }
    target->OnDirectArrowHit(hit, GetSpeed(), arrowDirection, owner.get(), score);
    // The arrow only becomes invisible. It stays in the Stuck state, so Watch goes on timing the
    // shot.
    if (!target->ShouldShowStuck()) Hide();
    AttachTarget();
    Raise(ArrowEvent::EType::HitFruitTarget);
}

void ArrowControls::SceneryHit(const RaycastHit& hit) {
    GameObject* struck = hit.gameObject();
    if (struck->CompareTag("Terrain")) {
        PlaySound(hitGrassSound);
    } else if (struck->CompareTag("Wood")) {
        PlaySound(hitWoodSound);
        PlayEffect(core::Singletons::woodHitTemplate(), hit);
    } else if (struck->CompareTag("Leaves")) {
        PlaySound(hitFoliageSound);
        Hide();
    } else if (struck->CompareTag("Rock")) {
        PlaySound(hitRockSound);
    } else if (struck->CompareTag("Water")) {
        PlaySound(hitWaterSound);
        Hide();
        PlayEffect(core::Singletons::waterSplash(), hit);
    } else {
        PlaySound(hitDefaultSound);
    }
    Raise(ArrowEvent::EType::HitScenery);
}

void ArrowControls::AttachTarget() {
    if (auto* target = arrowTarget.get()) {
        targetEvent_ = target->OnTargetEvent.Subscribe(
            [this](targets::ArrowTarget* sender, targets::TargetEvent e) { OnTargetEvent(sender, e); });
    }
}

void ArrowControls::OnTargetEvent(targets::ArrowTarget* /*sender*/, targets::TargetEvent event) {
    // The arrow goes with a target that falls or runs away.
    if (event.Type() == targets::TargetEvent::EType::Destroyed || event.Type() == targets::TargetEvent::EType::Escaped) {
        engine().Destroy(&gameObject());
    }
}

// Decides when a stuck arrow's shot is over. With a target, the target or a cancel ends the watch
// once and the arrow stays in place. Without one the arrow is destroyed, and OnDestroy does the
// reporting.
void ArrowControls::Watch(float dt) {
    // The stuck clock runs at twice the frame time.
    stateTime += dt;
    const Input& input = engine().input();
    if (IsDesktopTestMode()) {
        wasCancelPressed = input.GetMouseButtonDown(MouseButton::Left);
    } else {
        wasCancelPressed = false;
        for (int i = 0; i < input.touchCount(); ++i) {
            if (input.GetTouch(i).phase == TouchPhase::Began) wasCancelPressed = true;
        }
    }
    // The target may be moving with the arrow in it, so the tip is worked out afresh for the chase
    // camera, which looks it up every frame.
    arrowTop = transform().position() + arrowDirection * length;
    auto* gm = core::Singletons::gameManager();
    const bool cancel = gm && gm->CanCancelWatchCamera() && wasCancelPressed;
    if (keepWatching) return;
    if (auto* target = arrowTarget.get()) {
        if (!sentStopWatching && (!target->KeepWatching(stateTime) || cancel)) SendStopWatching();
    } else if (stateTime > kArrowTerrainStuckWatchTime || cancel) {
        engine().Destroy(&gameObject());
    }
}

void ArrowControls::SendStopWatching() {
    if (sentStopWatching) {
        Log::Error("SendStopWatching called twice");
        return;
    }
    // The pose has to be taken before the event: on StopWatching the chase camera resets its inner
    // camera and goes back to its pool.
    StoreCameraPose();
    Raise(ArrowEvent::EType::StopWatching);
    sentStopWatching = true;
}

void ArrowControls::StoreCameraPose() {
    if (GameObject* cam = camera.get()) {
        // The inner camera carries the shake; its pose is what the player saw.
        Transform& t = arrowFollowCamera && arrowFollowCamera->camera() ? arrowFollowCamera->camera()->transform()
                                                                         : cam->transform();
        lastCameraPosition = t.position();
        lastCameraRotation = t.rotation();
    }
}

void ArrowControls::OnDestroy() {
    if (registered_) {
        if (auto* arrows = core::Singletons::arrowManager()) arrows->DeregisterArrow(this);
    }
    paused_.Reset();
    unpaused_.Reset();
    targetEvent_.Reset();
    // An arrow gone in flight takes its flight sound and its slow motion with it.
    if (state == EState::Flying) {
        // SetState is not called on this way out, so the flight sound and the slow motion are
        // ended here by hand.
        if (flySound) flySound->Stop();
        EndDesktopWarp();
    }
    ReleaseSounds();
    StoreCameraPose();
    // Listeners can hear this a second time if SendStopWatching ran earlier. The chase camera
    // drops its subscription at the first.
    Raise(ArrowEvent::EType::StopWatching);
}

// ---- helpers --------------------------------------------------------------------------------------

void ArrowControls::SetState(EState s) {
    state = s;
    stateTime = 0.0f;
    if (s != EState::Flying) EndDesktopWarp();
}

void ArrowControls::EndDesktopWarp() {
    // Leaves the time warp alone for arrows outside the desktop mode, so that another archer's
    // arrow cannot end the player's slow motion.
    if (!IsDesktopTestMode()) return;
    if (auto* tm = core::TimeManager::Instance()) tm->SetTimeWarp(1.0f);
}

void ArrowControls::Raise(ArrowEvent::EType type) { OnArrowEvent.Raise(this, ArrowEvent(type)); }

void ArrowControls::PlaySound(const Ref<core::SoundSource>& sound) {
    if (auto* s = sound.get()) s->Play();
}

// The effect object is shared rather than copied, so a second hit takes it away from the first. A
// surface facing up at height 1 gets its effect at 0.98.
void ArrowControls::PlayEffect(GameObject* effect, const RaycastHit& hit) {
    if (!effect) return;
    effect->transform().SetPositionAndRotation(hit.point + hit.normal * kSplashDelta,
                                               math::FromToRotation(math::kUp, hit.normal));
    effect->SetActive(true);
    effect->ForEachComponentInChildren<ParticleSystem>([](ParticleSystem* p) { p->Restart(); }, true);
}

bool ArrowControls::IsDesktopTestMode() const {
    if (!owner || !owner->isPlayer) return false;
    auto* gui = core::Singletons::guiManager();
    return gui && gui->useEditorControls;
}

// A and D turn the horizontal velocity without changing its size, about 1.7 degrees a frame at 60
// frames. W and S change only the climb. Any of the four keys switches the flight to step-wise
// moves until the next Shoot, even if A and D cancel out.
void ArrowControls::DesktopSteering(float dt) {
    const Input& input = engine().input();
    if (auto* tm = core::TimeManager::Instance()) {
        if (input.GetMouseButtonDown(MouseButton::Right)) tm->SetTimeWarp(0.1f);
        if (input.GetMouseButtonUp(MouseButton::Right)) tm->SetTimeWarp(1.0f);
    }
    if (input.GetKey(Key::A)) {
        horizontalVelocity = math::RotateAround(horizontalVelocity, math::kUp, -kTestTurnSpeed * dt);
        steered_ = true;
    }
    if (input.GetKey(Key::D)) {
        horizontalVelocity = math::RotateAround(horizontalVelocity, math::kUp, kTestTurnSpeed * dt);
        steered_ = true;
    }
    if (input.GetKey(Key::W)) {
        verticalVelocity.y += kTestTurnSpeed * dt;
        steered_ = true;
    }
    if (input.GetKey(Key::S)) {
        verticalVelocity.y -= kTestTurnSpeed * dt;
        steered_ = true;
    }
}

}  // namespace fw::shooting
