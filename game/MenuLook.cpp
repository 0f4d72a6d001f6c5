#include "game/MenuLook.h"

#include <algorithm>
#include <cmath>

#include "game/ArtPalette.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ProceduralTextures.h"

namespace fw::game {

namespace {

using namespace menu_look;

// From the upper left, in front: the menu camera looks down -z at the boards' +z faces.
const Vector3 kToLight = math::Normalized(Vector3(0.35f, 0.6f, 0.72f));
constexpr float kAmbient = 0.58f;
constexpr float kUvScale = 0.55f;                       // on the edges: repeats per unit along them
constexpr float kGrainAcross = 1.4f;                    // on the faces: fine lines across the board
constexpr float kGrainAlong = 0.3f;                     // and long, gentle bends along it
constexpr Color kEdgeTint{0.80f, 0.66f, 0.50f, 1.0f};   // the sawn edge, darker than the planed face
constexpr Color kPlanedWood = Color::Hex(0xE4C597);
constexpr Color kPlanedGrain = Color::Hex(0xBE9161);
constexpr Color kPoleWood = Color::Hex(0x7A4F2E);
constexpr Color kIron = Color::Hex(0x4A4744);

float Light(const Vector3& n) { return kAmbient + (1.0f - kAmbient) * std::max(0.0f, math::Dot(n, kToLight)); }

// Vertex colours: tint times the light on each vertex's normal, scaled so that a face turned to the
// camera keeps its full colour. Front and back are lit alike: a board that turns shows either.
void Shade(Mesh& m, const Color& faceTint, const Color& edgeTint) {
    const float front = Light(math::kForward);
    m.colors.resize(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vector3 n = i < m.normals.size() ? m.normals[i] : math::kForward;
        n.z = std::abs(n.z);
        const bool face = n.z > 0.9f;
        const float f = std::min(1.0f, Light(n) / front);
        const Color& t = face ? faceTint : edgeTint;
        m.colors[i] = Color(t.r * f, t.g * f, t.b * f, 1.0f);
    }
    m.MarkChanged();
}

// A board cut from thick planed wood: the grain runs along the board on both faces.
MeshPtr Board(float width, float height, float thickness) {
    MeshPtr m = MeshBuilder::Extrude(MeshBuilder::RoundedRect(width, height, kCornerRadius), thickness, kBevel, kUvScale);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        const Vector3& p = m->positions[i];
        if (std::abs(m->normals[i].z) > 0.9f) m->uvs[i] = Vector2(p.y * kGrainAcross, p.x * kGrainAlong);
    }
    Shade(*m, Color(1.0f, 1.0f, 1.0f), kEdgeTint);
    return m;
}

MeshPtr Iron(MeshPtr m) {
    Shade(*m, kIron, kIron);
    return m;
}

MaterialPtr Unlit(MaterialPtr m) {
    m->lit = false;
    m->fog = false;
    return m;
}

}  // namespace

MenuLook MenuLook::Make() {
    MenuLook look;
    look.wood = Unlit(MakeMaterial("MenuWood", Color(1.0f, 1.0f, 1.0f),
                                   ProceduralTextures::WoodGrain(128, kPlanedWood, kPlanedGrain, 21)));
    look.pole = Unlit(MakeMaterial("MenuPole", Color(1.0f, 1.0f, 1.0f),
                                   ProceduralTextures::WoodGrain(64, kPoleWood, palette::kLeather, 5)));
    look.iron = Unlit(MakeMaterial("MenuIron", Color(1.0f, 1.0f, 1.0f)));
    look.picture = Unlit(MakeMaterial("MenuPicture", Color(1.0f, 1.0f, 1.0f)));

    look.commandPanel = Board(kBoardWidth, kCommandHeight, kThickness);
    for (int i = 0; i < 3; ++i) look.staticPanels[i] = Board(kBoardWidth, kStaticHeights[i], kThickness);
    look.turningPanel = Board(kTurningBoardWidth, kTurningHeight, kTurningThickness);
    look.pictureFrame = Board(kBoardWidth, kPictureSize + 2.0f * kPictureFrame, kThickness);
    look.filmFrame = Board(kBoardWidth, kFilmHeight + 2.0f * kPictureFrame, kThickness);

    // A quad facing +z, towards the menu camera, with its texture the right way round from there.
    look.unitQuad = MeshBuilder::Quad(1.0f, 1.0f);
    Mesh turned;
    turned.Append(*look.unitQuad, glm::mat4_cast(math::AngleAxis(180.0f, math::kUp)));
    *look.unitQuad = std::move(turned);
    look.unitQuad->MarkChanged();

    look.sidePole = MeshBuilder::Cylinder(kPoleRadius, kPoleLength, 10);
    Shade(*look.sidePole, Color(1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f));
    look.middlePole = MeshBuilder::Cylinder(kMiddlePoleRadius, 1.0f, 10);
    Shade(*look.middlePole, Color(1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f));
    look.ring = Iron(MeshBuilder::Lathe({{0.034f, -0.032f}, {0.06f, -0.026f}, {0.064f, 0.0f}, {0.06f, 0.026f},
                                         {0.034f, 0.032f}},
                                        12, true));
    look.strap = Iron(MeshBuilder::Box({1.0f, 0.07f, 0.014f}));
    look.rivet = Iron(MeshBuilder::Sphere(0.02f, 8, 5));
    for (Vector3& p : look.rivet->positions) p.z *= 0.5f;
    look.rivet->MarkChanged();
    return look;
}

const MenuLook& MenuLookCache::Get() {
    if (!look_) look_ = std::make_unique<MenuLook>(MenuLook::Make());
    return *look_;
}

}  // namespace fw::game
