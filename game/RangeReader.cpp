/*
 * Turns the JSON for boards, ground, water, light, sky, hills and sounds into the layout's
 * structs. For a JSON object the known keys go to Object first, then required fields are read, and
 * optional ones replace the struct's defaults only when present. The path in what or where grows
 * with each nested level, so that an error names the very field it is about. Rules between two
 * fields are checked once both have their final values. ReadGround draws on ReadWave and
 * ReadPaint, and Part keeps a failure in the paint or in one sound from spoiling the rest.
 */
#include "game/RangeReader.h"

#include <cmath>

#include "game/BoardTemplates.h"

namespace fw::game {
namespace {

using json::Bool;
using json::Fail;
using json::String;
using Json = json::Json;

// The comparison is exact, case included, so "target_boar" does not match "Target_Boar".
bool KnownTemplate(const std::string& name) {
    for (std::string_view n : kBoardTemplateNames) {
        if (n == name) return true;
    }
    return false;
}

}  // namespace

// Only the position is required; without a yaw the thing faces 0 degrees.
Placement RangeReader::ReadPlacement(const Json& j, const std::string& what) {
    Object(j, what, {"position", "yaw"});
    return {Position(Required(j, "position", what), what + ".position"),
            Has(j, "yaw") ? Degrees(j["yaw"], what + ".yaw") : 0.0f};
}

// A board has either a fixed position or a path, and leaves here with its position set in both
// cases. Optional fields that are missing keep the defaults of BoardPlacement.
BoardPlacement RangeReader::ReadBoard(const Json& j, const std::string& where) {
    Object(j, where, {"template", "stage", "band", "position", "yaw", "path", "onWater", "scale", "comment"});
    BoardPlacement b;
    b.templateName = String(Required(j, "template", where), where + ".template");
    if (!KnownTemplate(b.templateName)) {
        Fail(where + ".template must name a board (\"Target_Boar\", ...), not \"" + b.templateName + "\"");
    }
    // BuildRange picks the stage's parent and list with stage - 1, so only 1 and 2 may get
    // through.
    b.stage = Whole(Required(j, "stage", where), where + ".stage", 1, 2);
    b.band = OneOf(Required(j, "band", where), where + ".band", {"near", "middle", "far"});
    if (Has(j, "yaw")) b.yaw = Degrees(j["yaw"], where + ".yaw");
    if (Has(j, "onWater")) b.onWater = Bool(j["onWater"], where + ".onWater");
    if (Has(j, "scale")) b.scale = Number(j["scale"], where + ".scale", 0.25, 4.0);
    if (Has(j, "path")) {
        const std::string at = where + ".path";
        const Json& p = j["path"];
        Object(p, at, {"loop", "keys"});
        if (Has(p, "loop")) b.loop = Bool(p["loop"], at + ".loop");
        // Two keys are the least that make a path, which also means front() below has a key to
        // return.
        const Json& keys = List(Required(p, "keys", at), at + ".keys", 2, 256);
        // Times start at 0, so a start value of -1 lets a first key at time 0 through the check
        // below.
        float last = -1.0f;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string key = at + ".keys[" + std::to_string(i) + "]";
            Object(keys[i], key, {"time", "position"});
            PathKey k{Number(Required(keys[i], "time", key), key + ".time", 0.0, 3600.0),
                      Position(Required(keys[i], "position", key), key + ".position")};
            // Times must rise strictly: 0, 2, 2 fails at keys[2], since a move between two keys at
            // one time would have no duration. The code after it counts on Fail not returning.
            if (k.time <= last) Fail(key + ".time must be later than the key before it");
            last = k.time;
            b.path.push_back(k);
        }
        // BuildRange places every board by its position, so a board on a path takes over that of
        // its first key.
        b.position = b.path.front().position;
        if (Has(j, "position")) Fail(where + " has both a position and a path: a board on a path starts at its first key");
    } else {
        b.position = Position(Required(j, "position", where), where + ".position");
    }
    return b;
}

// Takes a short or a long array. [2, 0.1, 0, 0.5] gives amplitude 2, along (0.1, 0) and phase 0.5;
// three more numbers fill across and acrossPhase and set product.
GroundWave RangeReader::ReadWave(const Json& j, const std::string& what) {
    // The length is settled before an element is touched, because the reads below index straight
    // into the array.
    if (!j.is_array() || (j.size() != 4 && j.size() != 7)) {
        Fail(what + " must be [amplitude, x rate, z rate, phase] or with a second factor [..., x rate, z rate, phase]");
    }
    GroundWave w;
    w.amplitude = Number(j[0], what + "[0]", -50.0, 50.0);
    w.along = {Number(j[1], what + "[1]", -10.0, 10.0), Number(j[2], what + "[2]", -10.0, 10.0)};
    w.phase = Number(j[3], what + "[3]", -100.0, 100.0);
    // Only the long form sets product; the short one leaves the second factor at its defaults.
    if (j.size() == 7) {
        w.product = true;
        w.across = {Number(j[4], what + "[4]", -10.0, 10.0), Number(j[5], what + "[5]", -10.0, 10.0)};
        w.acrossPhase = Number(j[6], what + "[6]", -100.0, 100.0);
    }
    return w;
}

// Starts from the default paint and replaces what the file names, so a file may change a single
// tone. The two lambdas hold the shared pattern of testing the key, reading it and naming it in
// the error.
GroundPaint RangeReader::ReadPaint(const Json& j, const std::string& what) {
    Object(j, what, {"light", "dark", "patch", "high", "highFrom", "highTo", "highMix", "bank", "steep", "steepFrom",
                     "steepTo", "texture", "textureDark", "tiling", "shadow"});
    GroundPaint p;
    auto colour = [&](const char* key, Color& out) {
        if (Has(j, key)) out = Colour(j[key], what + "." + key);
    };
    auto number = [&](const char* key, float& out, double lo, double hi) {
        if (Has(j, key)) out = Number(j[key], what + "." + key, lo, hi);
    };
    colour("light", p.light);
    colour("dark", p.dark);
    colour("patch", p.patch);
    colour("high", p.high);
    number("highFrom", p.highFrom, -100.0, 200.0);
    number("highTo", p.highTo, -100.0, 200.0);
    number("highMix", p.highMix, 0.0, 1.0);
    colour("bank", p.bank);
    // steep is optional in the struct as well, so it can't go through the colour lambda.
    // GroundColour leaves out the slope tone when it is unset.
    if (Has(j, "steep")) p.steep = Colour(j["steep"], what + ".steep");
    number("steepFrom", p.steepFrom, 0.0, 10.0);
    number("steepTo", p.steepTo, 0.0, 10.0);
    // Checked after both reads, so a lone highFrom is also held against the default highTo. The
    // pair are the edges of a SmoothStep in GroundColour, and equal edges would leave no height to
    // blend over.
    if (p.highTo <= p.highFrom) Fail(what + ".highTo must be above highFrom");
    if (p.steepTo <= p.steepFrom) Fail(what + ".steepTo must be above steepFrom");
    if (Has(j, "texture")) {
        // BuildGround asks only whether this is "stone" and draws grass otherwise, so a new name
        // here needs a branch there too.
        p.texture = OneOf(j["texture"], what + ".texture", {"grass", "stone"});
    }
    colour("textureDark", p.textureDark);
    // The lower limit keeps tiling off zero; BuildGround divides by it.
    number("tiling", p.tiling, 0.01, 10.0);
    number("shadow", p.shadow, 0.0, 1.0);
    return p;
}

// Every key is optional, and an empty object gives the default ground. Within lane, rim and back,
// though, the main numbers are required, so that a half-described feature is refused instead of
// being filled up with defaults.
GroundShape RangeReader::ReadGround(const Json& j, const std::string& what) {
    Object(j, what, {"centre", "size", "cells", "waves", "lane", "rim", "back", "mounds", "paint", "comment"});
    GroundShape g;
    if (Has(j, "centre")) g.centre = Point(j["centre"], what + ".centre");
    if (Has(j, "size")) g.size = Number(j["size"], what + ".size", 20.0, 2000.0);
    // The cost grows with the square: 200 cells a side already mean 201 × 201 = 40,401 collider
    // heights in BuildGround.
    if (Has(j, "cells")) g.cells = Whole(j["cells"], what + ".cells", 8, 200);
    if (Has(j, "waves")) {
        const Json& waves = List(j["waves"], what + ".waves", 0, 32);
        for (size_t i = 0; i < waves.size(); ++i) g.waves.push_back(ReadWave(waves[i], what + ".waves[" + std::to_string(i) + "]"));
    }
    if (Has(j, "lane")) {
        const std::string at = what + ".lane";
        Object(j["lane"], at, {"from", "to", "calm"});
        g.laneFrom = Number(Required(j["lane"], "from", at), at + ".from", 0.0, 1000.0);
        g.laneTo = Number(Required(j["lane"], "to", at), at + ".to", 0.0, 1000.0);
        g.laneCalm = Number(Required(j["lane"], "calm", at), at + ".calm", 0.0, 1.0);
        // An empty lane, with to equal to from, is refused as well.
        if (g.laneTo <= g.laneFrom) Fail(at + ".to must be beyond from");
    }
    if (Has(j, "rim")) {
        const std::string at = what + ".rim";
        const Json& r = j["rim"];
        Object(r, at, {"radius", "rise", "stretch", "swell"});
        g.rimRadius = Number(Required(r, "radius", at), at + ".radius", 0.0, 5000.0);
        g.rimRise = Number(Required(r, "rise", at), at + ".rise", 0.0, 10.0);
        if (Has(r, "stretch")) g.rimStretch = Point(r["stretch"], at + ".stretch");
        // The swell takes the same 4 or 7 numbers as an entry of waves.
        if (Has(r, "swell")) g.rimSwell = ReadWave(r["swell"], at + ".swell");
    }
    if (Has(j, "back")) {
        const std::string at = what + ".back";
        Object(j["back"], at, {"from", "rise"});
        // Unlike the lane's distances, this one may be negative.
        g.backFrom = Number(Required(j["back"], "from", at), at + ".from", -5000.0, 5000.0);
        g.backRise = Number(Required(j["back"], "rise", at), at + ".rise", -10.0, 10.0);
    }
    if (Has(j, "mounds")) {
        const Json& mounds = List(j["mounds"], what + ".mounds", 0, 256);
        for (size_t i = 0; i < mounds.size(); ++i) {
            const std::string at = what + ".mounds[" + std::to_string(i) + "]";
            const Json& m = mounds[i];
            if (!m.is_array() || m.size() != 5) Fail(at + " must be [x, z, height, inner radius, outer radius]");
            // Point wants a pair, so the first two numbers are wrapped in an array of their own,
            // and an error in either names the whole mound. [10, -40, 6, 5, 20] becomes centre
            // (10, -40), height 6, inner radius 5 and outer radius 20.
            Mound mound{Point(Json::array({m[0], m[1]}), at), Number(m[2], at + "[2]", -200.0, 200.0),
                        Number(m[3], at + "[3]", 0.0, 2000.0), Number(m[4], at + "[4]", 0.0, 2000.0)};
            // Equal radii fail too, so there is always some width between the inner and the outer
            // edge.
            if (mound.outer <= mound.inner) Fail(at + ": the outer radius must be beyond the inner one");
            g.mounds.push_back(mound);
        }
    }
    // A bad paint leaves the ground's shape as it is.
    if (Has(j, "paint")) Part([&] { g.paint = ReadPaint(j["paint"], what + ".paint"); });
    return g;
}

// All keys are optional. Without a stream or lakes their lists stay empty, and BuildWater then
// draws nothing for them.
Water RangeReader::ReadWater(const Json& j, const std::string& what) {
    Object(j, what, {"stream", "streamWidth", "lakes", "colour", "mist", "mistHeight", "mistColour", "comment"});
    Water w;
    if (Has(j, "stream")) {
        // One point has no direction to run in, so a stream needs at least two.
        const Json& s = List(j["stream"], what + ".stream", 2, 512);
        for (size_t i = 0; i < s.size(); ++i) w.stream.push_back(Point(s[i], what + ".stream[" + std::to_string(i) + "]"));
    }
    if (Has(j, "streamWidth")) w.streamWidth = Number(j["streamWidth"], what + ".streamWidth", 0.2, 100.0);
    if (Has(j, "lakes")) {
        const Json& lakes = List(j["lakes"], what + ".lakes", 0, 16);
        for (size_t i = 0; i < lakes.size(); ++i) {
            const std::string at = what + ".lakes[" + std::to_string(i) + "]";
            Object(lakes[i], at, {"centre", "radius", "level", "depth"});
            Lake lake;
            lake.centre = Point(Required(lakes[i], "centre", at), at + ".centre");
            const Vector2 r = Point(Required(lakes[i], "radius", at), at + ".radius");
            // The radius has one value for each axis and both must pass: (20, 0.5) fails though 20
            // alone would do.
            if (r.x < 1.0f || r.y < 1.0f || r.x > 1000.0f || r.y > 1000.0f) Fail(at + ".radius must be between 1 and 1000 metres each way");
            lake.radius = r;
            // This is the height of the surface itself, which BuildWater uses as y without adding
            // the ground's height.
            lake.level = Number(Required(lakes[i], "level", at), at + ".level", -200.0, 200.0);
            if (Has(lakes[i], "depth")) lake.depth = Number(lakes[i]["depth"], at + ".depth", 0.1, 50.0);
            w.lakes.push_back(lake);
        }
    }
    if (Has(j, "colour")) w.colour = Colour(j["colour"], what + ".colour");
    // With 0 no mist is built.
    if (Has(j, "mist")) w.mist = Whole(j["mist"], what + ".mist", 0, 64);
    if (Has(j, "mistHeight")) w.mistHeight = Number(j["mistHeight"], what + ".mistHeight", 0.0, 20.0);
    if (Has(j, "mistColour")) w.mistColour = Colour(j["mistColour"], what + ".mistColour");
    return w;
}

// The sun and the three light colours are required, because a scene lit by partial defaults would
// be hard to tell from a mistake in the file. Fog is optional.
Light RangeReader::ReadLight(const Json& j, const std::string& what) {
    Object(j, what, {"sun", "sunColour", "ambientSky", "ambientGround", "fog", "comment"});
    Light l;
    const Vector3 sun = Direction(Required(j, "sun", what), what + ".sun");
    l.sun = sun;
    l.sunColour = Colour(Required(j, "sunColour", what), what + ".sunColour");
    l.ambientSky = Colour(Required(j, "ambientSky", what), what + ".ambientSky");
    l.ambientGround = Colour(Required(j, "ambientGround", what), what + ".ambientGround");
    if (Has(j, "fog")) {
        const std::string at = what + ".fog";
        const Json& f = j["fog"];
        // Only false works as a switch. Any other value, true included, goes on to Object and has
        // to bring colour, start and end.
        if (f.is_boolean() && !f.get<bool>()) {
            l.fog = false;
        } else {
            Object(f, at, {"colour", "start", "end"});
            l.fogColour = Colour(Required(f, "colour", at), at + ".colour");
            l.fogStart = Number(Required(f, "start", at), at + ".start", 0.0, 10000.0);
            l.fogEnd = Number(Required(f, "end", at), at + ".end", 0.0, 10000.0);
            if (l.fogEnd <= l.fogStart) Fail(at + ".end must be beyond start");
        }
    } else {
        // Leaving fog out means the same as writing false.
        l.fog = false;
    }
    return l;
}

// The two ends of the sky's gradient are required; clouds and their colours are optional.
Sky RangeReader::ReadSky(const Json& j, const std::string& what) {
    Object(j, what, {"horizon", "zenith", "clouds", "cloudTop", "cloudBottom"});
    Sky s;
    s.horizon = Colour(Required(j, "horizon", what), what + ".horizon");
    s.zenith = Colour(Required(j, "zenith", what), what + ".zenith");
    if (Has(j, "cloudTop")) s.cloudTop = Colour(j["cloudTop"], what + ".cloudTop");
    if (Has(j, "cloudBottom")) s.cloudBottom = Colour(j["cloudBottom"], what + ".cloudBottom");
    if (Has(j, "clouds")) {
        const Json& clouds = List(j["clouds"], what + ".clouds", 0, 64);
        for (size_t i = 0; i < clouds.size(); ++i) {
            const std::string at = what + ".clouds[" + std::to_string(i) + "]";
            const Json& c = clouds[i];
            // The length check comes first because the next line takes four elements without
            // asking.
            if (!c.is_array() || c.size() != 4) Fail(at + " must be [x, y, z, size]");
            // The first three numbers are wrapped up for Position, the fourth is the size: [30,
            // 80, 120, 25] is a cloud of size 25 at (30, 80, 120).
            s.clouds.push_back({Position(Json::array({c[0], c[1], c[2]}), at), Number(c[3], at + "[3]", 1.0, 500.0)});
        }
    }
    return s;
}

// Only count is required, and 0 is allowed.
DistantHills RangeReader::ReadHills(const Json& j, const std::string& what) {
    Object(j, what, {"count", "inner", "outer", "base", "width", "height", "shape", "colours", "top", "seed"});
    DistantHills h;
    h.count = Whole(Required(j, "count", what), what + ".count", 0, 64);
    if (Has(j, "inner")) h.inner = Number(j["inner"], what + ".inner", 10.0, 5000.0);
    if (Has(j, "outer")) h.outer = Number(j["outer"], what + ".outer", 10.0, 5000.0);
    // Equal distances are allowed here, unlike the other pairs. The check follows both reads, so
    // an inner given alone must still fit the default outer.
    if (h.outer < h.inner) Fail(what + ".outer must not be nearer than inner");
    if (Has(j, "base")) h.base = Number(j["base"], what + ".base", -500.0, 500.0);
    if (Has(j, "width")) h.width = Span(j["width"], what + ".width", 1.0, 2000.0);
    if (Has(j, "height")) h.height = Span(j["height"], what + ".height", 0.5, 2000.0);
    if (Has(j, "shape")) {
        h.shape = OneOf(j["shape"], what + ".shape", {"round", "peak", "mesa"});
    }
    if (Has(j, "colours")) {
        // Exactly two, since both entries are read by index below.
        const Json& c = List(j["colours"], what + ".colours", 2, 2);
        h.colours[0] = Colour(c[0], what + ".colours[0]");
        h.colours[1] = Colour(c[1], what + ".colours[1]");
    }
    if (Has(j, "top")) h.top = Colour(j["top"], what + ".top");
    // The limit is 1,073,741,824, which still fits a 32-bit int.
    if (Has(j, "seed")) h.seed = Whole(j["seed"], what + ".seed", 0, 1 << 30);
    return h;
}

// Each entry is read in a Part of its own and added as the last step, so a bad sound is left out
// whole and the others stay. The list itself is read outside Part: if it is no list or too long,
// the whole call fails.
std::vector<ScenerySoundPlacement> RangeReader::ReadSounds(const Json& j, const std::string& what) {
    std::vector<ScenerySoundPlacement> out;
    const Json& list = List(j, what, 0, 64);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = what + "[" + std::to_string(i) + "]";
        Part([&] {
            const Json& s = list[i];
            Object(s, at, {"clip", "position", "maxDistance", "volume", "comment"});
            ScenerySoundPlacement p;
            p.clip = String(Required(s, "clip", at), at + ".clip");
            // The test for an empty name comes first, because front() must not be called on an
            // empty string. "Sounds/Scenery/Brook" passes; "/Brook", "../Brook" and even "a..b"
            // fail.
            if (p.clip.empty() || p.clip.find("..") != std::string::npos || p.clip.front() == '/') {
                Fail(at + ".clip must be a resource path inside the assets (\"Sounds/Scenery/Brook\")");
            }
            // AddScenerySounds adds the ground's height to y, so y counts from the ground up.
            p.position = Position(Required(s, "position", at), at + ".position");
            if (Has(s, "maxDistance")) p.maxDistance = Number(s["maxDistance"], at + ".maxDistance", 1.0, 1000.0);
            if (Has(s, "volume")) p.volume = Number(s["volume"], at + ".volume", 0.0, 1.0);
            out.push_back(p);
        });
    }
    return out;
}

}  // namespace fw::game
