#pragma once
// A soft painted landscape: sky with a glow where the sun is, a few clouds, hills fading into the
// haze, an archery range on the plain in the middle and trees framing it from the sides. The menus'
// backdrops and the group picture are painted on it. Everything of interest keeps to the middle band,
// as the backdrops are stretched to any screen from portrait phones to 21:9.

#include "platform/Math.h"
#include "tools/art/Canvas.h"

namespace fw::art {

struct LandscapeLook {
    Color skyTop, skyHorizon;
    Color glow;                 // round the sun
    Vector2 sun;                // fractions of the width and the height
    float glowStrength = 0.5f;
    float glowWidth = 1.0f;     // how much wider than tall the glow spreads
    bool sunDisc = false;       // a low evening sun shows itself
    Color sunColour;
    Color cloudLight, cloudShade;
    Color haze;                 // what far things fade into
    Color farHills, midHills, plain, nearHills, meadow;
    Color foliage, foliageLit, trunk;
    float light = 1.0f;         // below 1 the range's boards and posts are in dusk
    bool range = true;          // the targets on the plain
    bool trees = true;          // the trees at the sides
};

LandscapeLook DayLook();
LandscapeLook EveningLook();

void PaintLandscape(Canvas& canvas, const LandscapeLook& look);

// A number in [0, 1) from a number, the same on every machine.
float Hash01(uint32_t n);

}  // namespace fw::art
