#include "shooting/ArrowControls.h"

#include "core/ArrowManager.h"
#include "core/Singletons.h"

namespace fw::shooting {

void ArrowControls::Init(Archer* /*archer*/, const Color& /*color*/) {
    if (core::ArrowManager* arrows = core::Singletons::arrowManager()) arrows->RegisterArrow(this);
}

void ArrowControls::OnDestroy() {
    if (core::ArrowManager* arrows = core::Singletons::arrowManager()) arrows->DeregisterArrow(this);
}

}  // namespace fw::shooting
