#pragma once
// Draws a mesh with a material at its object's pose, for the cameras whose mask holds its layer.

#include "platform/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fw {

class MeshRenderer final : public Component {
public:
    // ---- hooks --------------------------------------------------------------------------------
    void OnEnable() override;   // joins the render system's renderers
    void OnDisable() override;  // leaves them

    // ---- operations -----------------------------------------------------------------------------
    // The world-space box around the mesh at the object's current pose.
    Bounds bounds() const;
    // This renderer's own material: copied from the shared one on first use, so changing it changes
    // no other object.
    Material& material();
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr m) {
        material_ = std::move(m);
        ownsMaterial_ = false;
    }

    MeshPtr mesh;

private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace fw
