/*
 * Reads two small parts of a range file, the catapults and the slow motions of water, mist, veil
 * and sky. Both methods check the allowed keys first, then overwrite a struct's defaults with the
 * fields that are present.
 */
#include "game/RangeReader.h"

#include <cmath>

namespace fw::game {

using json::Fail;

CatapultPlacement RangeReader::ReadCatapult(const Json& j, const std::string& what) {
    Object(j, what, {"stage", "position", "yaw", "ammo", "comment"});
    CatapultPlacement c;
    // The scene builder indexes two-element arrays with stage - 1, so a value other than 1 or 2
    // would reach past them.
    c.stage = Whole(Required(j, "stage", what), what + ".stage", 1, 2);
    c.position = Position(Required(j, "position", what), what + ".position");
    if (Has(j, "yaw")) c.yaw = Degrees(j["yaw"], what + ".yaw");
    // A catapult without ducks would only stand there; more than a few dozen would hold a stage for hours.
    if (Has(j, "ammo")) c.ammo = Whole(j["ammo"], what + ".ammo", 1, 30);
    return c;
}

RangeMotion RangeReader::ReadMotion(const Json& j, const std::string& what) {
    Object(j, what, {"waterFlow", "mistDrift", "mistSpeed", "skyTurn", "veilWind", "veilCover", "veilHeight", "comment"});
    RangeMotion m;
    // A missing key leaves the default alone. Each axis is checked by itself: (10, -10) passes,
    // (10.5, 0) fails.
    auto rate = [&](const char* key, Vector2& out) {
        if (!Has(j, key)) return;
        const Vector2 v = Point(j[key], what + "." + key);
        if (std::abs(v.x) > 10.0f || std::abs(v.y) > 10.0f) Fail(what + "." + key + " must be within 10 each way");
        out = v;
    };
    rate("waterFlow", m.waterFlow);
    rate("mistDrift", m.mistDrift);
    rate("veilWind", m.veilWind);
    if (Has(j, "mistSpeed")) m.mistSpeed = Number(j["mistSpeed"], what + ".mistSpeed", -10.0, 10.0);
    if (Has(j, "skyTurn")) m.skyTurn = Number(j["skyTurn"], what + ".skyTurn", -1.0, 1.0);
    if (Has(j, "veilCover")) m.veilCover = Number(j["veilCover"], what + ".veilCover", 0.0, 1.0);
    if (Has(j, "veilHeight")) m.veilHeight = Number(j["veilHeight"], what + ".veilHeight", 30.0, 290.0);
    return m;
}

}  // namespace fw::game
