#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks at fixed moments of the frame;
// a hook that a class does not override costs nothing per frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace fw {

class Collider;
class Engine;
class GameObject;
class Transform;
struct Time;

using InvokeId = uint64_t;

class Component : public Object {
public:
    // ---- hooks --------------------------------------------------------------------------------
    virtual void Awake() {}                      // once, when the object is first active
    virtual void OnEnable() {}                   // each time it becomes enabled and active
    virtual void Start() {}                      // once, before its first FixedUpdate or Update
    virtual void FixedUpdate() {}                // every physics step
    virtual void Update() {}                     // every frame
    virtual void LateUpdate() {}                 // every frame, after routines and tweens
    virtual void OnTriggerEnter(Collider& /*other*/) {}  // a new contact with a trigger
    virtual void OnDisable() {}                  // each time it stops being enabled and active
    virtual void OnDestroy() {}                  // at the end of the frame it was destroyed in
    // Creation order in a batch: lower runs first (the text loader asks for -1000).
    virtual int creationOrder() const { return 0; }

    // ---- operations -----------------------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Engine& engine() const;
    const Time& time() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines die with this component and when its object is deactivated; they cannot start on an
    // inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Delayed calls still fire while the object is inactive; they end with a cancel or destruction.
    InvokeId Invoke(float delaySeconds, std::function<void()> fn);
    void CancelInvoke(InvokeId id);
    void CancelAllInvokes();

    ~Component() override;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    uint32_t hooks_ = 0;             // which per-frame hooks the class overrides
    int32_t phaseSlot_[3] = {-1, -1, -1};  // index in the engine's per-phase lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;              // enabled, awake and active in hierarchy
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool batchPending_ = false;      // waits for its creation batch to end
};

namespace detail {
enum HookBits : uint32_t { kHookFixed = 1, kHookUpdate = 2, kHookLate = 4 };

template <typename T>
constexpr uint32_t HookFlagsOf() {
    uint32_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kHookFixed;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kHookLate;
    return f;
}
}  // namespace detail

}  // namespace fw
