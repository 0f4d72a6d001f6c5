/*
 * Links a component to the engine through the object that holds it. Routines and delayed calls are
 * registered with the component as their owner, which lets the destructor end them all together.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fw {

// A component without an object has no engine to tell, and during shutdown the engine's records
// are left alone.
Component::~Component() {
    if (!gameObject_) return;
    Engine& e = gameObject_->engine();
    if (e.shuttingDown_) return;
    e.StopRoutinesOf(*this);
    e.CancelInvokesOf(*this);
    if (live_) e.UnregisterPhases(this);
}

// Setting the same value again does nothing, so the engine hears only of changes. The flag is
// stored before the engine is called.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        engine().ActivateComponent(this);
    } else {
        engine().DeactivateComponent(this);
    }
}

bool Component::isActiveAndEnabled() const { return live_; }

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const Time& Component::time() const { return gameObject_->engine().time(); }

RoutineId Component::StartRoutine(Routine routine) { return engine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine().StopRoutine(id); }
void Component::StopAllRoutines() { engine().StopRoutinesOf(*this); }

InvokeId Component::Invoke(float delaySeconds, std::function<void()> fn) {
    return engine().AddInvoke(*this, delaySeconds, std::move(fn));
}
void Component::CancelInvoke(InvokeId id) { engine().CancelInvoke(id); }
void Component::CancelAllInvokes() { engine().CancelInvokesOf(*this); }

}  // namespace fw
