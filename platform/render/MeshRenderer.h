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
    // A lighter mesh of the same surface for where it is seen from afar (fewer, larger triangles, no
    // detail smaller than a pixel there): a perspective camera draws it in place of `mesh` once the
    // nearest point of the bounds is farFrom metres or more away, as seen through a view 60 degrees
    // high; a narrower view (a zoom) brings things nearer in proportion. None, or farFrom 0: never.
    MeshPtr farMesh;
    float farFrom = 0.0f;
    static constexpr float kFarFromViewHeight = 60.0f;
    // How much nearer a view `viewHeight` degrees high brings things than a 60-degree one: 1 there.
    static float ViewZoom(float viewHeight);
    // The mesh a camera draws, `distance` from the nearest point of the bounds, whose view brings
    // things `zoom` times nearer (ViewZoom, worked out once per camera); 0 for an orthographic camera,
    // which always draws the mesh itself.
    const Mesh* MeshSeenFrom(float distance, float zoom) const {
        return farMesh && farFrom > 0.0f && zoom > 0.0f && distance >= farFrom * zoom ? farMesh.get() : mesh.get();
    }

private:
    MaterialPtr material_;
    bool ownsMaterial_ = false;
};

}  // namespace fw
