#pragma once
// How an opponent looks, read from "Opponents/<Level>/Figure.json": his build, skin, hair and beard,
// his face's marks, his clothes, his hat and his bow. The figure builder draws him from it, and the
// portrait sheets and parchments of tools/art are painted in the same colours.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace fw {
class Engine;
}

namespace fw::game {

struct OpponentLook {
    std::string name;               // the level's name
    float height = 1.0f;            // 1: about 1.7 m from his soles to his crown
    float width = 1.0f;             // 1: ordinary shoulders and body; more for a big man
    Color skin = Color::Hex(0xE9B992);
    Color eyes = Color::Hex(0x3B2A1A);
    std::string hairStyle = "tousled";  // "tousled", "wild", "neat", or "bald" (a hood hides the rest)
    Color hair = Color::Hex(0x6A4A30);
    std::string beard = "none";     // "none", "full" (chin and cheeks) or "long" (down the chest)
    Color beardColour = Color::Hex(0x6A4A30);
    bool moustache = false;
    bool spectacles = false;
    bool freckles = false;
    bool wrinkles = false;
    Color tunic = Color::Hex(0x5E8F3E);
    Color trousers = Color::Hex(0x6B5B45);
    Color boots = Color::Hex(0x5A4030);
    Color belt = Color::Hex(0x8A5A33);
    Color buckle = Color::Hex(0xC9A040);
    bool robe = false;              // the tunic falls to the ankles
    std::string collar = "none";    // "none" or "fur"
    Color collarColour = Color::Hex(0x8A7258);
    std::string hat = "none";       // "none", "cap", "featheredCap" or "hood"
    Color hatColour = Color::Hex(0x4F7F3A);
    Color feather = Color::Hex(0xF2F2EE);
    float bowLength = 1.1f;         // metres from tip to tip
    Color bowWood = Color::Hex(0xB7834F);
    Color bowGrip = Color::Hex(0x8A5A33);
    Color quiver = Color::Hex(0x5A4030);
    Color fletching = Color::Hex(0xF2F2EE);  // of the arrows in his quiver and of those he shoots
};

// Reads a description; each fault is added to errors with the file, the field and what was expected,
// and the part it is in (the hair, the clothes, the hat) keeps its defaults.
OpponentLook ReadOpponentLook(std::string_view json, std::string_view file, std::vector<std::string>& errors);
// The look of a level's opponent; faults are logged as errors.
OpponentLook LoadOpponentLook(Engine& engine, std::string_view level);

}  // namespace fw::game
