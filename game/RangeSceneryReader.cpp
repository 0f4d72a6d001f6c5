// The scenery part of a range file: scattered things by kind and place, lines of fence and wall, and
// the built or natural blocks (ruins, barn, cliffs, ledges).
#include "game/RangeReader.h"

namespace fw::game {
namespace {

using json::Fail;
using json::String;

constexpr size_t kMostScattered = 3000;  // of one kind

}  // namespace

// Reads entries of two to four values, where the meaning of the fourth depends on kinds: a name
// from that list if it has any, otherwise a yaw in degrees. ReadScenery passes an empty list for
// hay bales and reeds, so [4, 12, 1.5, 90] there is a quarter turn, while a tree would say [4, 12,
// 1.5, "fir"]. Values left off the end keep defaultKind and ScatterItem's own defaults.
std::vector<ScatterItem> RangeReader::ReadScatter(const Json& j, const std::string& what,
                                                  std::initializer_list<std::string_view> kinds, const char* defaultKind) {
    std::vector<ScatterItem> out;
    const Json& list = List(j, what, 0, kMostScattered);
    const bool named = kinds.size() > 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = what + "[" + std::to_string(i) + "]";
        // A Part for each entry, so that a fault costs that entry and not the list. The builder
        // hands out its seeds item by item, though, so a dropped entry also changes the shapes of
        // the things grown after it.
        Part([&] {
            const Json& e = list[i];
            if (!e.is_array() || e.size() < 2 || e.size() > 4) {
                Fail(at + (named ? " must be [x, z], [x, z, scale] or [x, z, scale, kind]" : " must be [x, z], [x, z, scale] or [x, z, scale, yaw]"));
            }
            ScatterItem s;
            // Point takes a pair, so the first two values are put into an array of their own; the
            // size check above has made sure that both exist.
            s.position = Point(Json::array({e[0], e[1]}), at);
            s.kind = defaultKind;
            if (e.size() > 2) s.scale = Number(e[2], at + "[2]", 0.05, 20.0);
            if (e.size() > 3 && named) {
                s.kind = OneOf(e[3], at + "[3]", kinds);
            } else if (e.size() > 3) {
                s.yaw = Degrees(e[3], at + "[3]");
            }
            // Comes last, so that an item with a fault in any of its values never reaches the list
            // half read.
            out.push_back(s);
        });
    }
    return out;
}

// Reads up to 64 lines of 2 to 500 points each. Two is the least that makes a span: the builder
// joins point i to point i + 1, so a line of n points gives n - 1 spans.
std::vector<std::vector<Vector2>> RangeReader::ReadLines(const Json& j, const std::string& what) {
    std::vector<std::vector<Vector2>> out;
    const Json& lines = List(j, what, 0, 64);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string at = what + "[" + std::to_string(i) + "]";
        Part([&] {
            const Json& points = List(lines[i], at, 2, 500);
            std::vector<Vector2> line;
            // A bad point fails the whole line. Leaving out just the point would join its
            // neighbours by a span that the range file never asked for.
            for (size_t k = 0; k < points.size(); ++k) line.push_back(Point(points[k], at + "[" + std::to_string(k) + "]"));
            out.push_back(std::move(line));
        });
    }
    return out;
}

// Has no Part of its own: a fault in any field leaves the method, and the Part round the call in
// ReadScenery drops this one structure and goes on with the next.
Structure RangeReader::ReadStructure(const Json& j, const std::string& what) {
    Object(j, what, {"kind", "position", "size", "yaw", "ruin", "stone", "comment"});
    Structure s;
    s.kind = OneOf(Required(j, "kind", what), what + ".kind", {"wall", "tower", "arch", "barn", "cliff", "ledge", "haystack"});
    s.position = Point(Required(j, "position", what), what + ".position");
    const Json& size = Required(j, "size", what);
    if (!size.is_array() || size.size() != 3) Fail(what + ".size must be [width, height, depth]");
    // Width, height and depth go to x, y and z before the yaw is applied; the builder takes the
    // footprint from x and z. The lower bound of 0.1 keeps each side above zero.
    s.size = {Number(size[0], what + ".size[0]", 0.1, 500.0), Number(size[1], what + ".size[1]", 0.1, 500.0),
              Number(size[2], what + ".size[2]", 0.1, 500.0)};
    if (Has(j, "yaw")) s.yaw = Degrees(j["yaw"], what + ".yaw");
    // 0 is whole and 1 the most broken. The shadow boxes lose up to a quarter of their height by
    // it: a wall 8 high with a ruin of 1 casts the shadow of one 6 high.
    if (Has(j, "ruin")) s.ruin = Number(j["ruin"], what + ".ruin", 0.0, 1.0);
    if (Has(j, "stone")) s.stone = OneOf(j["stone"], what + ".stone", {"sand", "grey"});
    return s;
}

// Starts from an empty Scenery and fills in the lists that are present, so a key left out simply
// gives none of that thing. The Parts are nested: the outer one guards a list as a whole, the
// inner ones its entries.
Scenery RangeReader::ReadScenery(const Json& j, const std::string& what) {
    Object(j, what, {"trees", "rocks", "bushes", "hayBales", "reeds", "flowers", "grass", "fences", "walls", "structures", "comment"});
    Scenery s;
    // Each list is a part of its own: a fault in the trees leaves the rocks standing.
    if (Has(j, "trees")) {
        Part([&] {
            s.trees = ReadScatter(j["trees"], what + ".trees", {"green", "spring", "blossom", "orange", "red", "gold", "pine", "fir"}, "green");
        });
    }
    if (Has(j, "rocks")) Part([&] { s.rocks = ReadScatter(j["rocks"], what + ".rocks", {"grey", "sand", "dark"}, "grey"); });
    if (Has(j, "bushes")) Part([&] { s.bushes = ReadScatter(j["bushes"], what + ".bushes", {"green", "autumn", "dark"}, "green"); });
    if (Has(j, "hayBales")) Part([&] { s.hayBales = ReadScatter(j["hayBales"], what + ".hayBales", {}, ""); });
    if (Has(j, "reeds")) Part([&] { s.reeds = ReadScatter(j["reeds"], what + ".reeds", {}, ""); });
    if (Has(j, "flowers")) {
        Part([&] {
            const Json& list = List(j["flowers"], what + ".flowers", 0, 256);
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string at = what + ".flowers[" + std::to_string(i) + "]";
                Part([&] {
                    const Json& p = list[i];
                    if (!p.is_array() || p.size() != 4) Fail(at + " must be [x, z, radius, count]");
                    // The radius must be above zero, but a count of 0 is allowed and grows
                    // nothing. The count is a number of tries, since the builder skips flowers
                    // that would fall too near the water or in it.
                    s.flowers.push_back({Point(Json::array({p[0], p[1]}), at), Number(p[2], at + "[2]", 0.1, 200.0),
                                         Whole(p[3], at + "[3]", 0, 2000)});
                });
            }
        });
    }
    if (Has(j, "grass")) {
        Part([&] {
            const std::string at = what + ".grass";
            const Json& g = j["grass"];
            Object(g, at, {"count", "width", "depth", "nearest", "light", "dark"});
            // The count is the one field that must be given. Values go straight into s.grass, so
            // if a later field has a fault, the count and the fields read before it stay as they
            // are.
            s.grass.count = Whole(Required(g, "count", at), at + ".count", 0, 5000);
            if (Has(g, "width")) s.grass.width = Number(g["width"], at + ".width", 1.0, 1000.0);
            if (Has(g, "depth")) s.grass.depth = Number(g["depth"], at + ".depth", 1.0, 1000.0);
            if (Has(g, "nearest")) s.grass.nearest = Number(g["nearest"], at + ".nearest", 0.0, 100.0);
            if (Has(g, "light")) s.grass.light = Colour(g["light"], at + ".light");
            if (Has(g, "dark")) s.grass.dark = Colour(g["dark"], at + ".dark");
        });
    }
    if (Has(j, "fences")) Part([&] { s.fences = ReadLines(j["fences"], what + ".fences"); });
    if (Has(j, "walls")) Part([&] { s.walls = ReadLines(j["walls"], what + ".walls"); });
    if (Has(j, "structures")) {
        Part([&] {
            const Json& list = List(j["structures"], what + ".structures", 0, 512);
            for (size_t i = 0; i < list.size(); ++i) {
                // The inner Part keeps the other structures when one fails, so the position in
                // s.structures can differ from the index in the file; the messages use the index
                // in the file.
                Part([&] { s.structures.push_back(ReadStructure(list[i], what + ".structures[" + std::to_string(i) + "]")); });
            }
        });
    }
    return s;
}

}  // namespace fw::game
