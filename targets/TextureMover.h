#pragma once
// Base of the props that slide a texture across a surface (flowing water, drifting clouds): it finds
// the renderer on its object or the first one below it and moves the main texture's offset of that
// renderer's own material, so that objects sharing a material move apart.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class MeshRenderer;
}

namespace fw::targets {

class TextureMover : public Component {
public:
    void Start() override;  // finds the renderer

    // The main texture's offset now; zero without a renderer.
    Vector2 textureOffset() const;

protected:
    // Sets the offset, wrapped into 0..1 (the texture repeats) so that it keeps its precision.
    void SetTextureOffset(const Vector2& offset);

private:
    Ref<MeshRenderer> renderer_;
};

}  // namespace fw::targets
