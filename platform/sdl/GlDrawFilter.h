#pragma once
// A developer's switch for finding where a frame's pixels go: FW_RENDER_OMIT, a comma-separated list,
// leaves out the meshes whose object (or a parent of it), mesh or material has one of the names given,
// and the kinds "lines", "texts", "particles", "screen" (the screen layer: bar, menus, hints); "opaque"
// and "blended" leave out all meshes of that kind. The states "nearest-mip" (no blend between mipmap
// levels), "no-blend" (blended meshes drawn opaque), "no-fog" and "no-texture" force a cheaper way of
// drawing.
// "list" prints, in the 300th and the 1500th frame, every camera and every mesh drawn with its shader features, triangles and vertices.
// Unset, it leaves everything in and costs one flag test per mesh.

#include <string>
#include <vector>

namespace fw {
class MeshRenderer;
}

namespace fw::gl {

class GlDrawFilter {
public:
    // Reads FW_RENDER_OMIT.
    void ReadEnvironment();
    void Parse(const std::string& words);

    bool active() const { return active_; }
    bool Omits(const MeshRenderer& r, bool transparent) const;

    bool lines = true, texts = true, particles = true, screen = true;
    bool nearestMip = false, noBlend = false, noFog = false, noTexture = false;
    bool list = false;
    long frame = 0;
    bool listing() const { return list && (frame == 300 || frame == 1500); }

private:
    bool active_ = false;
    bool opaque_ = true, blended_ = true;
    std::vector<std::string> names_;
};

}  // namespace fw::gl
