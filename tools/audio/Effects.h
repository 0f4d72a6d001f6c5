#pragma once
// The game's sound effects, each a small recipe of noise, strikes and resonant modes.

#include <string>
#include <vector>

namespace fw::audio {

struct EffectInfo {
    std::string resource;  // resource path, e.g. "Sounds/thump MED"
    bool loop;             // rendered as a seamless loop
};

// Every effect this tool makes, in the order it makes them.
std::vector<EffectInfo> EffectList();
// Renders every effect into assetDir (one Ogg Vorbis file per resource path) and prints a line each.
void GenerateEffects(const std::string& assetDir);

}  // namespace fw::audio
