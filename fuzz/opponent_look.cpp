// Arbitrary bytes as an opponent's description: reading never crashes or misbehaves, every fault names
// the file, and what it reads stays within what the figure builder can draw.
// Seeded with copies of the opponents' own descriptions (fuzz/corpus/opponent_look/).

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/OpponentLook.h"

using fw::fuzz::Check;

namespace {

bool InUnit(const fw::Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) {
        if (!(v >= 0.0f && v <= 1.0f)) return false;
    }
    return true;
}

bool OneOf(const std::string& s, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (s == n) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const fw::game::OpponentLook look = fw::game::ReadOpponentLook(text, "fuzzed.json", errors);
    for (const std::string& e : errors) Check(e.rfind("fuzzed.json", 0) == 0);
    Check(look.height >= 0.7f && look.height <= 1.3f);
    Check(look.width >= 0.7f && look.width <= 1.6f);
    Check(look.bowLength >= 0.6f && look.bowLength <= 1.8f);
    Check(OneOf(look.hairStyle, {"tousled", "wild", "neat", "bald"}));
    Check(OneOf(look.beard, {"none", "full", "long"}));
    Check(OneOf(look.collar, {"none", "fur"}));
    Check(OneOf(look.hat, {"none", "cap", "featheredCap", "hood"}));
    for (const fw::Color& c : {look.skin, look.eyes, look.hair, look.beardColour, look.tunic, look.trousers, look.boots,
                               look.belt, look.buckle, look.collarColour, look.hatColour, look.feather, look.bowWood,
                               look.bowGrip, look.quiver, look.fletching}) {
        Check(InUnit(c));
    }
    return 0;
}
