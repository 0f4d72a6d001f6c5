#pragma once
// One floating score text: pops up where a hit was seen, grows with an elastic bounce, rises a
// little, waits, then flies into its owner's score field on the bar, where its points are added.
// Every text adds its points exactly once: when it arrives, or when it is returned early.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace fw {
class TextMesh;
}

namespace fw::targets {

class ScoreText : public Component {
public:
    enum class State : int32_t { Inactive = 0, Rising = 1, MovingToIngameMenu = 2 };

    static constexpr float kScreenDepth = 2.0f;     // world units in front of the score-text camera
    static constexpr float kFlightRate = 10.0f;     // fraction of the way to the bar per second
    static constexpr float kArrivalDistance = 0.1f;

    static constexpr size_t kTextRoom = 48;  // characters a text holds without allocating

    ScoreText() { text.reserve(kTextRoom); }

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // finds "TextMesh" and its shadow "TextMeshShadow"
    void LateUpdate() override;  // the flight to the bar
    void OnDestroy() override;   // leaves the manager if still under way

    // ---- operations ---------------------------------------------------------------------------
    // Places the text where the score-text camera sees that screen point (its depth is ignored).
    void SetScreenPoint(const Vector3& screenPoint);
    // The text shown: pattern with its "{0}" filled with the points, written into the text's own memory.
    void SetText(std::string_view pattern, int points);
    void StartRising();
    void MoveToIngameMenu();
    void OnPlayerCameraReturned();
    void BeAbsorbedByIngameMenu();
    void ReturnToPool();
    State state() const { return state_; }
    bool addedToIngameMenu() const { return addedToIngameMenu_; }

    // ---- fields -------------------------------------------------------------------------------
    int score = 0;                   // points carried to the bar
    float returnDelay = 0.0f;        // seconds between the player's camera returning and the flight
    std::string text;
    float growDuration = 1.0f;       // seconds
    float largeScale = 3.0f;
    bool isOwnerPlayer = true;
    float riseDuration = 2.0f;       // seconds
    float riseDistance = 0.4f;       // world units
    Ref<GameObject> textMeshTransform;  // the child "TextMesh"
    Ref<TextMesh> textMesh;
    Ref<TextMesh> textMeshShadow;

private:
    void AddPointsToBar();
    Vector3 BarGoal() const;

    Color fullColor_{1, 1, 1, 1};  // the text's colour as made, which every rise fades in to
    State state_ = State::Inactive;
    bool addedToIngameMenu_ = false;
    TweenId riseTween_ = 0;
    InvokeId departure_ = 0;
    Subscription cameraReturned_;
};

}  // namespace fw::targets
