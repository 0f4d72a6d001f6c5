#pragma once
// Everything that differs between two ranges, read from the range's file (assets/Levels/<Level>.json):
// where the archers stand, the ground's shape and paint, its water, the light, fog and sky, the
// scenery by kind and place, the scenery sounds, the props, and the boards of both stages (some
// carried along a path of keyframes). Heights in the file are metres above the ground at that spot
// (above the water for boards marked onWater). The format is described in assets/Levels/README.md.
//
// Reading checks every field: a missing or mistyped one is reported with the file, the field and what
// was expected, and only the part it belongs to is left out (one board, one scenery list, the fog),
// so that a damaged file still gives a range that loads and can be played and left.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fw::game {

struct PathKey {
    float time = 0.0f;   // seconds from the start of the path
    Vector3 position;    // x, height above the ground, z
};

struct BoardPlacement {
    std::string templateName;  // "Target_Boar", ...
    int stage = 1;             // 1 or 2
    std::string band;          // "near", "middle" or "far": how far from the player it stands
    Vector3 position;          // x, height above the ground, z; the first key for a board on a path
    float yaw = 0.0f;          // degrees about +y
    std::vector<PathKey> path; // empty: it stands still
    bool loop = false;         // the path starts over at its end
    bool onWater = false;      // heights are above the water, not the ground
    float scale = 1.0f;        // the board's size against its board file's, so a far one still reads
};

struct Placement {
    Vector3 position;     // x, height above the ground, z
    float yaw = 0.0f;     // degrees
};

// amplitude · sin(along · (x, z) + phase), times sin(across · (x, z) + acrossPhase) when it has a second factor.
struct GroundWave {
    float amplitude = 0.0f;
    Vector2 along{0.0f, 0.0f};
    float phase = 0.0f;
    bool product = false;
    Vector2 across{0.0f, 0.0f};
    float acrossPhase = 0.0f;
};

// A round rise (or, with a negative height, a hollow): full height within inner, none beyond outer.
struct Mound {
    Vector2 centre;
    float height = 0.0f;
    float inner = 0.0f, outer = 1.0f;
};

struct GroundPaint {
    Color light = Color::Hex(0x7FB24A);   // the two tones of the ground's drifts
    Color dark = Color::Hex(0x5E9A3A);
    Color patch = Color::Hex(0x4E8A34);   // darker patches here and there
    Color high = Color::Hex(0x96BC55);    // higher ground (by height)
    float highFrom = 2.0f, highTo = 9.0f, highMix = 0.5f;
    Color bank = Color::Hex(0x8E8A5C);    // along the water
    std::optional<Color> steep;           // slopes steeper than steepFrom (rise per metre)
    float steepFrom = 0.6f, steepTo = 1.2f;
    std::string texture = "grass";        // "grass" or "stone": the tiling detail over the paint
    Color textureDark = Color(0.70f, 0.78f, 0.62f);
    float tiling = 0.45f;
    float shadow = 0.0f;                  // how much the sun's shadow of buildings and cliffs darkens it, 0..1
};

struct GroundShape {
    Vector2 centre{0.0f, 40.0f};      // the terrain's square is centred here
    float size = 180.0f;              // metres on a side
    int cells = 70;                   // grid cells on a side
    std::vector<GroundWave> waves;    // the rolling of the ground
    // The shooting lane along +z from the player: its waves are calmed to `laneCalm` within `laneFrom`
    // metres to either side, rising to full beyond `laneTo`.
    float laneFrom = 14.0f, laneTo = 34.0f, laneCalm = 1.0f;
    // The rim: beyond `rimRadius` (metres from the centre, x and z stretched) the ground rises by
    // `rimRise` times the distance squared, swelling by rimSwell.
    float rimRadius = 1e6f, rimRise = 0.0f;
    Vector2 rimStretch{1.0f, 1.0f};
    GroundWave rimSwell;              // the swell factor is 1 − amplitude + the wave
    float backFrom = 1e6f, backRise = 0.0f;  // beyond z = backFrom the ground rises backRise per metre
    std::vector<Mound> mounds;
    GroundPaint paint;
};

struct Lake {
    Vector2 centre;
    Vector2 radius{10.0f, 10.0f};     // half-widths along x and z
    float level = 0.0f;               // the water's height, metres
    float depth = 1.0f;               // of the water at the middle
};

struct Water {
    std::vector<Vector2> stream;      // the stream's course, x and z, upstream first
    float streamWidth = 2.5f;         // metres of water
    std::vector<Lake> lakes;
    Color colour = Color(0.50f, 0.72f, 0.84f, 0.78f);
    // Mist lying on the lakes: how many banks of it, how high above the water, what colour.
    int mist = 0;
    float mistHeight = 1.2f;
    Color mistColour = Color(0.92f, 0.94f, 0.95f, 0.35f);
};

struct ScatterItem {
    Vector2 position;     // x, z
    float scale = 1.0f;
    std::string kind;     // the variant, where the kind has several (a tree's species)
    float yaw = 0.0f;     // degrees, for the things that face a way
};

struct FlowerPatch {
    Vector2 centre;
    float radius = 1.0f;
    int count = 0;
};

// Grass tufts scattered in front of the player, thicker near.
struct GrassScatter {
    int count = 0;
    float width = 50.0f;   // metres across
    float depth = 55.0f;   // metres ahead
    float nearest = 1.5f;  // metres ahead of the player where it starts
    Color light = Color::Hex(0x7FB24A), dark = Color::Hex(0x5E9A3A);
};

// A built or natural block: a ruined wall, a tower, a barn, a cliff face, a rock ledge.
struct Structure {
    std::string kind;     // "wall", "tower", "arch", "barn", "cliff", "ledge", "haystack"
    Vector2 position;     // x, z of its foot's middle
    Vector3 size{1.0f, 1.0f, 1.0f};  // width (along its x), height, depth
    float yaw = 0.0f;
    float ruin = 0.0f;    // 0 whole .. 1 much broken
    std::string stone = "sand";  // a cliff's or ledge's rock: "sand" (red sandstone) or "grey" (granite)
};

struct Scenery {
    std::vector<ScatterItem> trees;    // kind: "green", "spring", "blossom", "orange", "red", "gold", "pine"
    std::vector<ScatterItem> rocks;    // kind: "grey", "sand", "dark"
    std::vector<ScatterItem> bushes;   // kind: "green", "autumn", "dark"
    std::vector<ScatterItem> hayBales; // yaw turns the roll
    std::vector<ScatterItem> reeds;
    std::vector<FlowerPatch> flowers;
    GrassScatter grass;
    std::vector<std::vector<Vector2>> fences;  // posts along each line, x and z
    std::vector<std::vector<Vector2>> walls;   // low dry-stone walls along each line
    std::vector<Structure> structures;
};

struct Light {
    Vector3 sun = math::Normalized(Vector3(-0.62f, -0.55f, 0.56f));  // the way the light travels
    Color sunColour{0.95f, 0.87f, 0.72f};
    Color ambientSky{0.52f, 0.62f, 0.72f};
    Color ambientGround{0.42f, 0.46f, 0.30f};
    bool fog = true;
    Color fogColour = Color::Hex(0xDCEBF2);
    float fogStart = 45.0f, fogEnd = 300.0f;
};

struct Cloud {
    Vector3 position;
    float size = 26.0f;
};

struct Sky {
    Color horizon = Color::Hex(0xDCEBF2);
    Color zenith = Color::Hex(0x8EC7E8);
    std::vector<Cloud> clouds;
    Color cloudTop = Color::Hex(0xFAFBFB), cloudBottom = Color::Hex(0xDCE6EE);
};

// The ring of hills or mountains in the distance.
struct DistantHills {
    int count = 0;
    float inner = 150.0f, outer = 200.0f;   // metres from the ground's centre
    float base = -4.0f;                     // height of their feet
    Vector2 width{45.0f, 80.0f}, height{14.0f, 34.0f};
    std::string shape = "round";            // "round", "peak" or "mesa"
    Color colours[2] = {Color::Hex(0x6E9E58), Color::Hex(0x5A8A50)};  // each hill somewhere between the two
    Color top = Color::Hex(0x8DB36A);       // towards their tops
    int seed = 5;
};

// A sound in the scenery that starts when the view comes near it.
struct ScenerySoundPlacement {
    std::string clip;      // resource path, "Sounds/Scenery/Brook"
    Vector3 position;      // x, height above the ground, z
    float maxDistance = 32.0f;
    float volume = 1.0f;
};

// A catapult of one stage, throwing its ducks along its +z turned by its yaw.
struct CatapultPlacement {
    int stage = 2;        // 1 or 2
    Vector3 position;     // x, height above the ground, z
    float yaw = 0.0f;     // degrees about +y
    int ammo = 5;         // the ducks it throws
};

// What moves in the range's scenery (see RangeProps.h): the water's ripples, the mist, the sky with its
// clouds, and the veil of high cloud blown across.
struct RangeMotion {
    Vector2 waterFlow{0.02f, 0.01f};   // texture widths per second of the water's ripples
    Vector2 mistDrift{1.0f, 0.15f};    // the mist's way across its sheets
    float mistSpeed = 0.08f;           // and its speed (a tenth of this, in widths per second)
    float skyTurn = 0.015f;            // the sky's turn, a tenth of a degree per frame per unit
    Vector2 veilWind{0.06f, 0.02f};    // the high cloud's scrolling (a tenth of this per second)
    float veilCover = 0.42f;           // share of the veil that is cloud, 0 for none
    float veilHeight = 110.0f;         // metres above the ground's middle at its top
};

struct RangeLayout {
    Placement player{{0.0f, 1.6f, 0.0f}, 0.0f};     // its height: the eye's above the stand's deck
    std::optional<Placement> opponent = Placement{{5.0f, 0.0f, 8.0f}, -8.0f};  // none: a range without one (the tutorial)
    std::optional<Vector3> weatherVane;   // x, height above the ground, z; none: no vane
    std::vector<BoardPlacement> boards;
    std::vector<CatapultPlacement> catapults;
    GroundShape ground;
    Water water;
    Light light;
    Sky sky;
    DistantHills hills;
    Scenery scenery;
    std::vector<ScenerySoundPlacement> sounds;
    RangeMotion motion;
};

// Reads a range file. `file` names it in the messages; every fault found is added to errors as
// "<file>: <field>: <what was expected>" and the part it belongs to is left at its default.
// Text that is not a JSON object at all gives the default layout and one error.
RangeLayout ReadRangeLayout(std::string_view json, std::string_view file, std::vector<std::string>& errors);

}  // namespace fw::game
