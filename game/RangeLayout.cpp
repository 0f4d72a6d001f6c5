#include "game/RangeLayout.h"

#include "game/BoardTemplates.h"
#include "game/JsonFields.h"

namespace fw::game {
namespace {

using json::Fail;
using json::Json;
using json::Number;

Vector3 Vec3(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) Fail(what + " must be [x, height, z]");
    return {Number(j[0], what), Number(j[1], what), Number(j[2], what)};
}

Vector2 Vec2(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() < 2) Fail(what + " must be [x, z, ...]");
    return {Number(j[0], what), Number(j[1], what)};
}

const Json& List(const Json& j, const char* key) {
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) Fail(std::string("\"") + key + "\" must be a list");
    return j[key];
}

Placement ParsePlacement(const Json& j, const char* what) {
    if (!j.is_object()) Fail(std::string("\"") + what + "\" must be an object with a position");
    return {Vec3(j.value("position", Json()), std::string(what) + " position"), j.contains("yaw") ? Number(j["yaw"], "yaw") : 0.0f};
}

bool KnownTemplate(const std::string& name) {
    for (std::string_view n : kBoardTemplateNames) {
        if (n == name) return true;
    }
    return false;
}

BoardPlacement ParseBoard(const Json& j, size_t index) {
    const std::string where = "board " + std::to_string(index + 1);
    if (!j.is_object()) Fail(where + " must be an object");
    BoardPlacement b;
    b.templateName = j.value("template", std::string());
    if (!KnownTemplate(b.templateName)) Fail(where + ": unknown template \"" + b.templateName + "\"");
    b.stage = j.value("stage", 1);
    if (b.stage != 1 && b.stage != 2) Fail(where + ": stage must be 1 or 2");
    b.band = j.value("band", std::string());
    if (b.band != "near" && b.band != "middle" && b.band != "far") Fail(where + ": band must be near, middle or far");
    if (j.contains("yaw")) b.yaw = Number(j["yaw"], where + " yaw");
    b.onWater = j.value("onWater", false);
    if (j.contains("scale")) {
        b.scale = Number(j["scale"], where + " scale");
        if (!(b.scale >= 0.25f && b.scale <= 4.0f)) Fail(where + ": scale must lie between 0.25 and 4");
    }
    if (j.contains("path")) {
        const Json& p = j["path"];
        if (!p.is_object()) Fail(where + ": path must be an object with keys");
        b.loop = p.value("loop", false);
        const Json& keys = List(p, "keys");
        if (keys.size() < 2) Fail(where + ": a path needs at least two keys");
        float last = -1.0f;
        for (const Json& k : keys) {
            if (!k.is_object()) Fail(where + ": each key needs a time and a position");
            PathKey key{Number(k.value("time", Json()), where + " key time"), Vec3(k.value("position", Json()), where + " key position")};
            if (key.time <= last) Fail(where + ": key times must rise");
            last = key.time;
            b.path.push_back(key);
        }
        b.position = b.path.front().position;
    } else {
        b.position = Vec3(j.value("position", Json()), where + " position");
    }
    return b;
}

std::vector<ScatterItem> ParseScatter(const Json& list, const char* what) {
    std::vector<ScatterItem> out;
    for (const Json& j : list) {
        if (!j.is_array() || j.size() < 2 || j.size() > 4) Fail(std::string(what) + " are [x, z, scale, kind]");
        ScatterItem s{Vec2(j, what)};
        if (j.size() > 2) s.scale = Number(j[2], what);
        if (j.size() > 3) s.kind = int(Number(j[3], what));
        out.push_back(s);
    }
    return out;
}

}  // namespace

std::optional<RangeLayout> ParseRangeLayout(std::string_view text, std::string& error) {
    return json::ReadObject<RangeLayout>(text, error, [](const Json& j) {
        RangeLayout l;
        l.player = ParsePlacement(j.value("player", Json()), "player");
        l.opponent = ParsePlacement(j.value("opponent", Json()), "opponent");
        if (j.contains("weatherVane")) l.weatherVane = Vec3(j["weatherVane"], "weatherVane");
        const Json& boards = List(j, "boards");
        for (size_t i = 0; i < boards.size(); ++i) l.boards.push_back(ParseBoard(boards[i], i));
        for (const Json& p : List(j, "stream")) l.stream.push_back(Vec2(p, "a stream point"));
        if (l.stream.size() == 1) Fail("a stream needs at least two points");
        if (j.contains("streamWidth")) l.streamWidth = Number(j["streamWidth"], "streamWidth");
        l.trees = ParseScatter(List(j, "trees"), "trees");
        l.rocks = ParseScatter(List(j, "rocks"), "rocks");
        l.bushes = ParseScatter(List(j, "bushes"), "bushes");
        for (const Json& p : List(j, "fence")) l.fence.push_back(Vec2(p, "a fence post"));
        for (const Json& p : List(j, "flowers")) {
            if (!p.is_array() || p.size() != 4) Fail("flower patches are [x, z, radius, count]");
            FlowerPatch patch{Vec2(p, "a flower patch"), Number(p[2], "radius"), int(Number(p[3], "count"))};
            if (patch.count < 0 || patch.count > 2000 || patch.radius <= 0.0f) Fail("a flower patch needs a positive radius and 0..2000 flowers");
            l.flowers.push_back(patch);
        }
        return l;
    });
}

}  // namespace fw::game
