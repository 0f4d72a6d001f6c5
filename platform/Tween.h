#pragma once
// Tweens: a float property, a transform's pose or a colour driven from its value at the start to a
// goal over a duration with an ease curve. Each tween belongs to an object (and maybe one of its
// components): it advances only while that object is active, dies with it, and can be stopped,
// paused or resumed with all the other tweens of that object or component. Stopping calls no
// completion.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {

class Component;
class GameObject;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    OutCubic,
    OutBack,
    OutElastic,
    OutBounce,
    SmoothBounceOut,   // reaches 1 at 2/3, then three small bounces
    SmoothElasticOut,  // 1 + 2^(-10u)·sin(π(4u − 0.5))
};

// The eased fraction at progress u in [0, 1]; exactly 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float u);

using TweenId = uint64_t;

struct TweenOptions {
    float duration = 1.0f;         // seconds
    float delay = 0.0f;            // seconds before the tween starts and reads its start value
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    bool ignoreTimeScale = false;  // advance by real time instead of game time
};

class Tweens {
public:
    Tweens();

    // A float through a getter and setter; name identifies it for StopNamed ("fov", "menuPosition").
    TweenId Float(GameObject& owner, Component* ownerComponent, std::string_view name, std::function<float()> get,
                  std::function<void(float)> set, float to, TweenOptions options, std::optional<float> from = {});
    TweenId MoveTo(Transform& t, const Vector3& to, TweenOptions options, bool local = false);
    TweenId RotateTo(Transform& t, const Quaternion& to, TweenOptions options, bool local = false);
    // Each angle goes the short way round.
    TweenId LocalEulerTo(Transform& t, const Vector3& to, TweenOptions options);
    TweenId ScaleTo(Transform& t, const Vector3& to, TweenOptions options);
    TweenId ColorTo(GameObject& owner, Component* ownerComponent, std::function<Color()> get,
                    std::function<void(Color)> set, const Color& to, TweenOptions options);

    void Stop(TweenId id);
    void StopAll(const GameObject& owner);
    void StopAll(const Component& owner);
    void StopNamed(const GameObject& owner, std::string_view name);
    void Pause(TweenId id);
    void Resume(TweenId id);
    void PauseAll(const GameObject& owner);
    void PauseAll(const Component& owner);
    void ResumeAll(const GameObject& owner);
    void ResumeAll(const Component& owner);
    bool IsRunning(TweenId id) const;
    int CountOf(const GameObject& owner) const;
    size_t size() const;

    // Called once per frame by the engine.
    void Advance(float deltaTime, float unscaledDeltaTime);
    void Clear();

private:
    struct Tween {
        TweenId id;
        Ref<GameObject> owner;
        Ref<Component> component;
        bool hasComponent;
        std::string name;
        TweenOptions options;
        double elapsed = 0;              // seconds since the tween was made
        bool started = false;
        bool paused = false;
        bool done = false;
        // What it drives: a float through its getter and setter, a pose of the owner's transform, or
        // a colour. Plain values instead of closures, so that a tween from the spare ones allocates nothing.
        enum class Property { Float, Position, LocalPosition, Rotation, LocalRotation, LocalEuler, Scale, Color };
        Property property = Property::Float;
        bool hasFrom = false;
        float from = 0.0f, to = 0.0f;
        std::function<float()> get;
        std::function<void(float)> set;
        glm::vec4 start{0.0f}, goal{0.0f}, delta{0.0f};  // the pose's or colour's start, goal, and turn of each angle
        std::function<Color()> getColor;
        std::function<void(Color)> setColor;
    };
    // A tween from the spare ones (or a new one) joined to the running ones.
    Tween& Make(GameObject& owner, Component* component, std::string_view name, TweenOptions options);
    std::unique_ptr<Tween> NewTween();
    void MakeSpares(size_t count);
    static constexpr size_t kSpareTweens = 32;  // tweens that may run at once before a new one allocates
    static constexpr size_t kNameRoom = 32;     // characters of a name held without allocating
    TweenId Pose(Transform& t, Tween::Property property, const char* name, const glm::vec4& goal, TweenOptions options);
    static void Begin(Tween& t);
    template <typename F>
    void ForOwner(const GameObject& owner, F f);
    template <typename F>
    void ForOwner(const Component& owner, F f);
    void Compact();
    static void Apply(Tween& t, float eased);

    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> spare_;  // finished ones, reused so that a new tween allocates nothing
    size_t made_ = 0;
    TweenId nextId_ = 1;
    int advancing_ = 0;
};

}  // namespace fw
