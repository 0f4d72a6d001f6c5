/*
 * Turns a comma-separated list into switches and names, and decides from them which meshes are
 * left out. Parse sets public flags for the drawing code to read, private ones for Omits, and
 * keeps unrecognised words as names. Nothing is reset between calls, so a second Parse adds to the
 * first.
 */
#include "platform/sdl/GlDrawFilter.h"

#include <algorithm>
#include <cstdlib>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/MeshRenderer.h"

namespace fw::gl {

void GlDrawFilter::ReadEnvironment() {
    if (const char* words = std::getenv("FW_RENDER_OMIT")) Parse(words);
}

void GlDrawFilter::Parse(const std::string& words) {
    size_t start = 0;
    // The last word sets start to size + 1, which ends the loop: "lines,Bar" has 9 characters and
    // start goes 0, 6, 10. Spaces are not trimmed, so " lines" would count as a name.
    while (start <= words.size()) {
        size_t end = words.find(',', start);
        if (end == std::string::npos) end = words.size();
        const std::string word = words.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        active_ = true;
        if (word == "lines") lines = false;
        else if (word == "texts") texts = false;
        else if (word == "particles") particles = false;
        else if (word == "screen") screen = false;
        else if (word == "opaque") opaque_ = false;
        else if (word == "blended") blended_ = false;
        else if (word == "nearest-mip") nearestMip = true;
        else if (word == "no-blend") noBlend = true;
        else if (word == "no-fog") noFog = true;
        else if (word == "no-texture") noTexture = true;
        else if (word == "list") list = true;
        else names_.push_back(word);
    }
    if (active_) Log::Warning("Render: FW_RENDER_OMIT=" + words + " leaves part of every picture out");
}

bool GlDrawFilter::Omits(const MeshRenderer& r, bool transparent) const {
    if (!active_) return false;
    if (!(transparent ? blended_ : opaque_)) return true;
    if (names_.empty()) return false;
    auto named = [&](const std::string& n) { return std::find(names_.begin(), names_.end(), n) != names_.end(); };
    if (r.mesh && named(r.mesh->name)) return true;
    if (r.sharedMaterial() && named(r.sharedMaterial()->name)) return true;
    // Starts at the object itself and climbs, so naming a parent leaves out its whole subtree.
    for (const Transform* t = &r.transform(); t; t = t->parent()) {
        if (named(t->gameObject().name())) return true;
    }
    return false;
}

}  // namespace fw::gl
