/*
 * Paints the two menu landscapes at two samples per axis and resolves them with dithering, so soft
 * gradients do not band.
 */
#include "tools/art/Backdrops.h"

#include "tools/art/Landscape.h"

namespace fw::art {
namespace {

Picture Backdrop(const LandscapeLook& look) {
    Canvas c(kBackdropWidth, kBackdropHeight, 2);
    PaintLandscape(c, look);
    return {c.width(), c.height(), c.Resolve(true)};
}

}  // namespace

Picture MenuBackground() { return Backdrop(DayLook()); }

Picture CreditsBackground() { return Backdrop(EveningLook()); }

}  // namespace fw::art
