/*
 * Runs a floating score from its appearance to its landing on the score bar. StartRising registers
 * it, starts the fade, growth and rise, and sets the state to Rising. The state becomes
 * MovingToIngameMenu when the rise ends (opponent) or some time after the arrow camera returns
 * (player). LateUpdate then flies it to the bar, and ReturnToPool resets it to Inactive. The state
 * and addedToIngameMenu_ together keep the points from being added twice. Text, position and
 * isOwnerPlayer have to be set before StartRising, which reads them.
 */
#include "targets/ScoreText.h"

#include <charconv>

#include "core/Singletons.h"
#include "core/TextFormat.h"
#include "menus/IngameMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "shooting/ArcherPlayer.h"
#include "targets/ArrowTarget.h"
#include "targets/MiscUtilities.h"
#include "targets/ObjectPool.h"
#include "targets/PoolableObject.h"
#include "targets/ScoreTextManager.h"

namespace fw::targets {

// Without a child named "TextMesh" the references stay null and later steps skip the mesh.
void ScoreText::Awake() {
    GameObject* mesh = MiscUtilities::FindInChildren(&gameObject(), "TextMesh");
    if (!mesh) return;
    textMeshTransform = mesh;
    mesh->transform().SetLocalScale(math::kOne);
    textMesh = mesh->GetComponent<TextMesh>();
    if (TextMesh* t = textMesh.get()) fullColor_ = t->color;
    if (GameObject* shadow = MiscUtilities::FindInChildren(mesh, "TextMeshShadow")) {
        textMeshShadow = shadow->GetComponent<TextMesh>();
    }
}

void ScoreText::SetText(std::string_view pattern, int points) {
    char digits[16];
    // The longest int, -2147483648, takes 11 characters, so 16 are enough and the error code needs
    // no test.
    const auto written = std::to_chars(digits, digits + sizeof(digits), points);
    core::FormatTextInto(text, pattern, {std::string_view(digits, size_t(written.ptr - digits))});
}

void ScoreText::SetScreenPoint(const Vector3& screenPoint) {
    Camera* camera = core::Singletons::scoreTextCamera();
    const Vector3 world = camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, kScreenDepth})
                                 : Vector3(screenPoint.x, screenPoint.y, kScreenDepth);
    transform().SetPositionAndRotation(world, math::Euler(0.0f, 180.0f, 0.0f));
}

void ScoreText::StartRising() {
    if (auto* manager = core::Singletons::scoreTextManager()) manager->Register(this);
    if (auto* t = textMesh.get()) t->text = text;
    if (auto* t = textMeshShadow.get()) t->text = text;
    Tweens& tweens = engine().tweens();
    if (TextMesh* t = textMesh.get()) {
        // From the template's colour, not the one now: a text returned mid-fade keeps its alpha.
        const Color full = fullColor_;
        t->color = Color(full.r, full.g, full.b, 0.0f);
        // The tween's callbacks hold a Ref, not the raw pointer, because the mesh may be destroyed
        // while the fade still runs.
        Ref<TextMesh> ref = t;
        TweenOptions fade;
        fade.duration = growDuration * 0.25f;
        tweens.ColorTo(
            t->gameObject(), nullptr, [ref] { return ref ? ref->color : Color(); },
            [ref](Color c) {
                if (ref) ref->color = c;
            },
            full, fade);
    }
    if (GameObject* mesh = textMeshTransform.get()) {
        // A reused copy may still have the scale of its last flight, so growth starts again from
        // one.
        mesh->transform().SetLocalScale(math::kOne);
        TweenOptions grow;
        grow.duration = growDuration;
        grow.ease = Ease::OutElastic;
        tweens.ScaleTo(mesh->transform(), Vector3(largeScale), grow);
    }
    // Rise, but stay inside the middle 80 % of the screen.
    Vector3 goal = transform().position() + math::kUp * riseDistance;
    if (Camera* camera = core::Singletons::scoreTextCamera()) {
        Vector3 screen = camera->WorldToScreenPoint(goal);
        const float w = float(Screen::Width()), h = float(Screen::Height());
        // On a screen 1000 wide, a goal at x = 950 becomes 900. z is left as projected, so the
        // goal keeps its depth.
        screen.x = math::Clamp(screen.x, 0.1f * w, 0.9f * w);
        screen.y = math::Clamp(screen.y, 0.1f * h, 0.9f * h);
        goal = camera->ScreenToWorldPoint(screen);
    }
    TweenOptions rise;
    rise.duration = riseDuration;
    rise.ease = Ease::OutCubic;
    Ref<ScoreText> self = this;
    rise.onComplete = [self] {
        ScoreText* s = self.get();
        if (!s) return;
        // Forgets the finished tween, so nothing tries to stop it later. The player's text stays
        // in Rising and waits for the camera.
        s->riseTween_ = 0;
        if (!s->isOwnerPlayer && s->state_ == State::Rising) s->state_ = State::MovingToIngameMenu;
    };
    riseTween_ = tweens.MoveTo(transform(), goal, rise);
    if (isOwnerPlayer) {
        if (auto* player = shooting::ArcherPlayer::instance()) {
            cameraReturned_ = player->OnArcherArrowCameraReturned.Subscribe([this] { OnPlayerCameraReturned(); });
        }
    }
    state_ = State::Rising;
}

void ScoreText::OnPlayerCameraReturned() {
    if (state_ != State::Rising) return;
    // A second camera return replaces the waiting call, so the delay starts anew.
    CancelInvoke(departure_);
    departure_ = Invoke(returnDelay, [this] {
        departure_ = 0;
        MoveToIngameMenu();
    });
}

void ScoreText::MoveToIngameMenu() {
    if (state_ != State::Rising) return;
    state_ = State::MovingToIngameMenu;
    // A rise still running would go on moving the transform against LateUpdate.
    if (riseTween_ != 0) {
        engine().tweens().Stop(riseTween_);
        riseTween_ = 0;
    }
}

Vector3 ScoreText::BarGoal() const {
    menus::IngameMenu* bar = menus::IngameMenu::instance();
    Camera* camera = core::Singletons::scoreTextCamera();
    // Without a bar or camera the goal is the text's own position, so no distance is left to fly.
    if (!bar || !camera) return transform().position();
    return camera->ScreenToWorldPoint(isOwnerPlayer ? bar->playerScoreScreenPosition
                                                    : bar->opponentScoreScreenPosition);
}

void ScoreText::LateUpdate() {
    if (state_ != State::MovingToIngameMenu) return;
    const Vector3 goal = BarGoal();
    // Each frame covers a share of the remaining distance: with a product of 0.1, 10 units become
    // 9, then 8.1. The approach slows and may not hit the goal exactly, hence the distance test.
    transform().SetPosition(math::Lerp(transform().position(), goal, time().deltaTime * kFlightRate));
    if (math::Distance(transform().position(), goal) < kArrivalDistance) BeAbsorbedByIngameMenu();
}

void ScoreText::AddPointsToBar() { ArrowTarget::AddToScoreBar(isOwnerPlayer, score); }

void ScoreText::BeAbsorbedByIngameMenu() {
    if (state_ == State::Inactive) return;
    AddPointsToBar();
    // Set before ReturnToPool, which would otherwise add the points again.
    addedToIngameMenu_ = true;
    ReturnToPool();
}

void ScoreText::ReturnToPool() {
    if (state_ == State::Inactive) return;
    // A departure left pending could fire in the copy's next use and send that text off early.
    CancelInvoke(departure_);
    departure_ = 0;
    // A text taken back before reaching the bar still pays its points.
    if (!addedToIngameMenu_) AddPointsToBar();
    if (GameObject* mesh = textMeshTransform.get()) engine().tweens().StopAll(*mesh);
    if (riseTween_ != 0) {
        engine().tweens().Stop(riseTween_);
        riseTween_ = 0;
    }
    cameraReturned_.Reset();
    state_ = State::Inactive;
    addedToIngameMenu_ = false;
    auto* marker = GetComponent<PoolableObject>();
    // A text that no pool handed out has nowhere to return to and is just switched off.
    if (ObjectPool* pool = marker ? marker->objectPool() : nullptr) {
        pool->Return(&gameObject());
    } else {
        gameObject().SetActive(false);
    }
    if (auto* manager = core::Singletons::scoreTextManager()) manager->Deregister(this);
}

void ScoreText::OnDestroy() {
    // Torn down while under way (the scene goes): the points still count once.
    if (state_ == State::Inactive) return;
    if (!addedToIngameMenu_) AddPointsToBar();
    state_ = State::Inactive;
    if (auto* manager = core::Singletons::scoreTextManager()) manager->Deregister(this);
}

}  // namespace fw::targets
