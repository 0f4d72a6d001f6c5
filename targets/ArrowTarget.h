#pragma once
// The base of everything in a stage that an arrow can hit and score on: it joins the stage's target
// registry when the scene starts and tells its listeners when it is hurt, destroyed or gone.

#include "platform/Component.h"
#include "platform/Event.h"
#include "targets/TargetEvent.h"

namespace fw::targets {

// Stand-in: velocity sampling, scoring, bonuses, score texts and the camera's questions are still to come.
class ArrowTarget : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void Start() override;  // registers with the stage

    // ---- virtual operations ---------------------------------------------------------------------
    // Called by the stage when it is activated.
    virtual void Activate() {}
    // Leaves the registry, then escapes.
    virtual void Deactivate();
    virtual void Escape() { FireEscapeEvent(); }
    // Called by the stage when a level is initialised.
    virtual void Reset() {}

    // ---- operations -----------------------------------------------------------------------------
    void FireInjuredEvent() { Fire(TargetEvent::EType::Injured); }
    void FireDestroyedEvent() { Fire(TargetEvent::EType::Destroyed); }
    void FireEscapeEvent() { Fire(TargetEvent::EType::Escaped); }

    // Everyone told of this target's events, in the order they subscribed.
    Event<ArrowTarget*, TargetEvent> OnTargetEvent;

private:
    void Fire(TargetEvent::EType type) { OnTargetEvent.Raise(this, TargetEvent(type)); }
};

}  // namespace fw::targets
