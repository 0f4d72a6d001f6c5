#include "tools/film/FilmScript.h"

#include <algorithm>

namespace fw::film {

namespace {

// Right-handed places; a left hand mirrors x.
constexpr Vector2 kBowAt{0.26f, 0.556f};
constexpr Vector2 kStringFrom{0.42f, 0.42f};
constexpr Vector2 kStringTo{0.9375f, 0.01f};

Vector2 Mirrored(Vector2 at, bool rightHanded) { return rightHanded ? at : Vector2(1.0f - at.x, at.y); }

}  // namespace

FilmMoment MomentAt(int frame, bool rightHanded) {
    FilmMoment m;
    m.bow.down = frame >= kBowDownFrame && frame < kBowUpFrame;
    m.bow.at = Mirrored(kBowAt, rightHanded);
    m.string.down = frame >= kStringDownFrame && frame < kReleaseFrame;
    // Eased, as a hand pulls: quick at first, slowing into the full draw.
    const float t = std::clamp(float(frame - kStringDownFrame) / float(kDrawFrames), 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    m.string.at = Mirrored(kStringFrom + (kStringTo - kStringFrom) * eased, rightHanded);
    return m;
}

std::string SheetName(int sheet, bool rightHanded) {
    return rightHanded ? "Shooting" + std::to_string(kSheets - sheet) : "ShootingL" + std::to_string(sheet + 1);
}

int SheetOfFrame(int frame) { return frame / kFramesPerSheet; }

int CellOfFrame(int frame) { return frame % kFramesPerSheet; }

}  // namespace fw::film
