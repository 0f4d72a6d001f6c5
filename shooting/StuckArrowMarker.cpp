/*
 * Finds the arrow above it once and then polls that arrow's state after each frame's updates,
 * switching two line renderers to match. Show is the one place that changes them, and shown_ lets
 * it skip frames where nothing changed. A missing arrow or child leaves the marker idle.
 */
#include "shooting/StuckArrowMarker.h"

#include "platform/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "shooting/Archer.h"
#include "shooting/ArrowControls.h"

namespace fw::shooting {

namespace {

LineRenderer* LineOf(Transform& t, const char* child) {
    Transform* c = t.Find(child);
    return c ? c->gameObject().GetComponent<LineRenderer>() : nullptr;
}

}  // namespace

void StuckArrowMarker::Awake() {
    arrow_ = GetComponentInParent<ArrowControls>();
    ring_ = LineOf(transform(), "Ring");
    dot_ = LineOf(transform(), "Dot");
    // Claims to be shown so that the next call gets past Show's early return and really switches
    // the renderers off.
    shown_ = true;
    Show(false);
}

void StuckArrowMarker::Show(bool show) {
    if (show == shown_) return;
    shown_ = show;
    // The ring first, so that the dot is drawn over it.
    if (LineRenderer* ring = ring_.get()) ring->SetEnabled(show);
    if (LineRenderer* dot = dot_.get()) dot->SetEnabled(show);
}

// Read once, so later colour changes are not followed. A channel of 0.5 becomes 0.5 + 0.5 * 0.1 =
// 0.55.
void StuckArrowMarker::Start() {
    ArrowControls* arrow = arrow_.get();
    LineRenderer* dot = dot_.get();
    Archer* owner = arrow ? arrow->owner.get() : nullptr;
    if (!dot || !owner) return;
    const Color& c = owner->arrowColor;
    dot->color = Color(c.r + (1.0f - c.r) * kLighten, c.g + (1.0f - c.g) * kLighten, c.b + (1.0f - c.b) * kLighten, 1.0f);
}

void StuckArrowMarker::LateUpdate() {
    ArrowControls* arrow = arrow_.get();
    if (!arrow) return;
    Show(arrow->State() == ArrowControls::EState::Stuck && !arrow->isHidden);
}

}  // namespace fw::shooting
