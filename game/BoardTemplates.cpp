/*
 * Turns the shape read from a board file into meshes, then into objects for the stage.
 * Registration gives each template name a factory; its first call loads the shape and builds the
 * full, far and stand meshes, and later calls reuse them. The stand's mesh, its collision box and
 * the board's foot height are worked out in separate functions and have to agree, or a board would
 * float above its stand.
 */
#include "game/BoardTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/ArtPalette.h"
#include "game/BoardShape.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"

namespace fw::game {
namespace {

constexpr float kUvScale = 0.8f;         // grain repeats per metre of board
constexpr float kProud = 0.003f;         // a differently painted piece stands this far out of the face
// Measured from the plain face, so it must exceed kProud: at 0.004 against 0.003 a patch still
// clears a proud piece by 1 mm.
constexpr float kPaintLift = 0.004f;     // painted patches float this far in front of the face
constexpr float kPaintStep = 0.0015f;    // and each later patch a little further

Color Tint(const Color& a, float f) { return Color(a.r * f, a.g * f, a.b * f, a.a); }

// A flat polygon at depth z facing -z (or +z for the back), wound to face the viewer.
void AddFlat(Mesh& m, const std::vector<Vector2>& outline, float z, const Color& color, bool back = false) {
    const std::vector<uint32_t> tris = MeshBuilder::Triangulate(outline);
    const Vector3 outward = back ? math::kForward : math::kBack;
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        Vector3 a(outline[tris[t]], z), b(outline[tris[t + 1]], z), c(outline[tris[t + 2]], z);
        // The triangulation's winding isn't relied on: a triangle facing away from outward gets
        // two corners swapped, so one outline serves both front and back.
        if (math::Dot(math::Cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
        uint32_t base = uint32_t(m.positions.size());
        for (const Vector3& p : {a, b, c}) {
            m.positions.push_back(p);
            m.normals.push_back(outward);
            m.uvs.push_back(Vector2(p.y, p.x) * kUvScale);
            m.colors.push_back(color);
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
}

std::vector<Vector2> Circle(Vector2 c, float r, int segments) {
    std::vector<Vector2> out;
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * math::kPi * float(i) / float(segments);
        out.push_back(c + Vector2(std::cos(t), std::sin(t)) * r);
    }
    return out;
}

constexpr float kPlank = 0.05f;  // the plank the feet stand on, metres thick

// The feet the board stands on decide the length of the plank under them.
void FootSpan(const BoardShape& shape, float& footLo, float& footHi) {
    Vector2 lo, hi;
    BoardExtent(shape, lo, hi);
    // The span starts inverted and stays so if no corner is met, which the check after the loops
    // uses to fall back to the board's extent.
    footLo = 1e9f;
    footHi = -1e9f;
    for (const BoardPiece& piece : shape.pieces) {
        for (const Vector2& p : piece.outline) {
            // Corners within 4 cm of the lowest one count as feet, so legs of slightly unequal
            // length all widen the plank.
            if (p.y < lo.y + 0.04f) {
                footLo = std::min(footLo, p.x);
                footHi = std::max(footHi, p.x);
            }
        }
    }
    if (footLo > footHi) {
        footLo = lo.x;
        footHi = hi.x;
    }
}

float PostWidth(const BoardShape& shape) {
    Vector2 lo, hi;
    BoardExtent(shape, lo, hi);
    // Six per cent of the board's height, held between 6 and 12 cm: a 1.5 m board gets a 9 cm
    // post, and below 1 m or above 2 m the limits take over.
    return std::clamp((hi.y - lo.y) * 0.06f, 0.06f, 0.12f);
}

// The post and plank of a post stand; the raft of a raft.
Bounds StandCollisionBox(const BoardShape& shape) {
    float footLo, footHi;
    FootSpan(shape, footLo, footHi);
    const float centre = 0.5f * (footLo + footHi);
    if (shape.stand == BoardStand::Raft) {
        Vector2 lo, hi;
        BoardExtent(shape, lo, hi);
        // Matches the raft drawn in BuildStandMesh, whose 0.06 height centred at 0.02 runs from
        // -0.01 to 0.05, with 5 cm of overhang at each end. Change both together.
        return Bounds::FromMinMax({lo.x - 0.05f, -0.01f, -0.15f}, {hi.x + 0.05f, 0.05f, 0.15f});
    }
    const float w = PostWidth(shape) * 0.5f;
    return Bounds::FromMinMax({centre - w, 0.0f, -w}, {centre + w, shape.postHeight, w});
}

BoardShape FallbackShape(std::string_view name) {
    BoardShape s;
    s.name = std::string(name);
    s.paint = palette::kWood;
    s.pieces.push_back({{{-0.4f, 0.0f}, {0.4f, 0.0f}, {0.4f, 0.6f}, {-0.4f, 0.6f}}, palette::kWood});
    return s;
}

// Everything the copies of one template share, made on first use.
struct BoardArt {
    BoardShape shape;
    MeshPtr board;
    MeshPtr farBoard;
    MeshPtr stand;
    Vector2 centroid;
};

std::shared_ptr<const BoardArt> LoadArt(Engine& engine, std::string_view name) {
    auto art = std::make_shared<BoardArt>();
    const std::string path = "Boards/" + std::string(name) + ".json";
    std::string text = engine.resources().LoadText(path);
    std::optional<BoardShape> shape;
    // Empty text skips the parser, so this function logs only text that fails to parse; both cases
    // end with the plain board.
    if (!text.empty()) {
        std::string error;
        shape = ParseBoardShape(text, error, path);
        if (!shape) Log::Error(error + "; using a plain board");
    }
    art->shape = shape ? std::move(*shape) : FallbackShape(name);
    art->board = BuildBoardMesh(art->shape);
    art->board->name = std::string(name);
    art->farBoard = BuildBoardMesh(art->shape, BoardFaces::PaintedFront, BoardDetail::Far);
    art->farBoard->name = std::string(name) + " far";
    art->stand = BuildStandMesh(art->shape);
    art->centroid = BoardCentroid(art->shape);
    return art;
}

// The top of the stand as drawn: the plank's upper side lies at postHeight, the raft's at 0.02 +
// 0.03 = 0.05.
float FootHeight(const BoardShape& shape) {
    switch (shape.stand) {
        case BoardStand::Post: return shape.postHeight;
        case BoardStand::Raft: return 0.05f;
        case BoardStand::None: return 0.0f;
    }
    return 0.0f;
}

GameObject* BuildCopy(Engine& engine, const BoardArt& art, const MaterialPtr& wood, std::string_view name) {
    const BoardShape& shape = art.shape;
    GameObject* root = engine.CreateGameObject(std::string(name) + " Stand");
    // BoardStand::None gives a mesh without triangles, so such a board gets neither stand object
    // nor box. StandCollisionBox has no case of its own for it.
    if (art.stand->triangleCount() > 0) {
        GameObject* stand = engine.CreateGameObject("Stand", &root->transform());
        auto* r = stand->AddComponent<MeshRenderer>();
        r->mesh = art.stand;
        r->SetSharedMaterial(wood);
        // Arrows under the belly fly on: only the post and its plank stop them.
        const Bounds b = StandCollisionBox(shape);
        auto* box = stand->AddComponent<BoxCollider>();
        box->SetSize(b.size());
        box->SetCenter(b.center);
    }
    // The name must stay exactly the template's, because RegisterBoardTemplates finds the board
    // under the root by it.
    GameObject* board = engine.CreateGameObject(std::string(name), &root->transform());
    board->SetTag("Animal");  // arrows that strike it count as animal hits
    board->transform().SetLocalPosition({0.0f, FootHeight(shape), 0.0f});
    auto* r = board->AddComponent<MeshRenderer>();
    r->mesh = art.board;
    r->farMesh = art.farBoard;
    r->farFrom = kBoardFarFrom;
    r->SetSharedMaterial(wood);
    // Collision uses the full mesh whichever one is drawn, so hits don't change with distance.
    board->AddComponent<MeshCollider>()->SetMesh(art.board->positions, art.board->indices);
    GameObject* point = engine.CreateGameObject("TargetPoint", &board->transform());
    point->transform().SetLocalPosition({art.centroid.x, art.centroid.y, 0.0f});
    return root;
}

}  // namespace

MeshPtr BuildBoardMesh(const BoardShape& shape, BoardFaces faces, BoardDetail detail) {
    const bool bothSides = faces == BoardFaces::PaintedBothSides;
    const bool far = detail == BoardDetail::Far;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = shape.name;
    for (const BoardPiece& piece : shape.pieces) {
        const bool ownColour = !(piece.color == shape.paint);
        // Both faces move out by kProud, hence twice: on a 0.06 board the piece is 0.066 thick
        // with faces at 0.033 instead of 0.030, so overlapping pieces of different paint don't
        // share a plane and flicker.
        const float thickness = shape.thickness + (ownColour ? 2.0f * kProud : 0.0f);
        MeshPtr cut = far ? MeshBuilder::Extrude(piece.outline, thickness, 0.0f, kUvScale)
                          : MeshBuilder::Extrude(piece.outline, thickness, shape.bevel, kUvScale);
        for (size_t i = 0; i < cut->positions.size(); ++i) {
            const float nz = cut->normals[i].z;
            const Color& back = bothSides ? piece.color : shape.back;
            // The normal decides the paint: squarely forward is the face, squarely backward the
            // back, and anything between counts as sawn edge.
            cut->colors[i] = nz < -0.9f ? piece.color : nz > 0.9f ? back : shape.edge;
            // The grain runs along the board, as in a plank sawn lengthwise.
            if (std::abs(nz) > 0.9f) cut->uvs[i] = Vector2(cut->positions[i].y, cut->positions[i].x) * kUvScale;
        }
        mesh->Append(*cut);
    }
    // The paint on the face, and on a board painted both sides the same again on the back (where, seen
    // from behind, it is the mirror image of the front, as the board's outline is).
    for (bool back : {false, true}) {
        if (back && !bothSides) break;
        const float side = back ? 1.0f : -1.0f;
        // On a 0.06 board with two details the patches lie 0.034 and 0.0355 from the middle and
        // the eye starts at 0.037, negative on the front. File order is thus paint order, later
        // patches covering earlier ones.
        float z = side * (0.5f * shape.thickness + kPaintLift);
        for (const BoardPiece& patch : shape.details) {
            AddFlat(*mesh, patch.outline, z, patch.color, back);
            z += side * kPaintStep;
        }
        if (shape.eyeRadius > 0.0f && far) {
            AddFlat(*mesh, Circle(shape.eye, shape.eyeRadius * 1.35f, 6), z, palette::kEyeShine, back);
            AddFlat(*mesh, Circle(shape.eye, shape.eyeRadius, 6), z + side * kPaintStep, palette::kInk, back);
        } else if (shape.eyeRadius > 0.0f) {
            const float r = shape.eyeRadius;
            AddFlat(*mesh, Circle(shape.eye, r * 1.35f, 14), z, palette::kEyeShine, back);
            AddFlat(*mesh, Circle(shape.eye, r, 12), z + side * kPaintStep, palette::kInk, back);
            // The glint stays inside the pupil: its centre is about 0.5 r out and its radius 0.3
            // r, so it ends near 0.8 r.
            AddFlat(*mesh, Circle(shape.eye + Vector2(r * 0.35f, r * 0.35f), r * 0.3f, 8), z + 2.0f * side * kPaintStep,
                    palette::kEyeShine, back);
        }
    }
    mesh->MarkChanged();
    return mesh;
}

MeshPtr BuildStandMesh(const BoardShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Stand";
    auto add = [&](const Vector3& size, const Vector3& at, const Color& color) {
        MeshPtr box = MeshBuilder::Box(size);
        box->SetColor(color);
        mesh->Append(*box, glm::translate(Matrix4(1.0f), at));
    };
    Vector2 lo, hi;
    BoardExtent(shape, lo, hi);
    float footLo, footHi;
    FootSpan(shape, footLo, footHi);
    const float centre = 0.5f * (footLo + footHi);
    const Color wood = palette::kWood, dark = Tint(palette::kWood, 0.8f);
    switch (shape.stand) {
        case BoardStand::Post: {
            const float h = shape.postHeight, plank = kPlank;
            const float post = PostWidth(shape);
            // The plank overhangs the feet by 6 cm at each end and lies just below the board's
            // foot: with h = 0.45 it fills 0.40 to 0.45, and the post beneath it 0 to 0.40.
            add({footHi - footLo + 0.12f, plank, shape.thickness + 0.04f}, {centre, h - plank * 0.5f, 0.0f}, wood);
            add({post, h - plank, post}, {centre, (h - plank) * 0.5f, 0.0f}, dark);
            // Forty per cent of the board's height but at least 0.45 m: a 1.5 m board gets feet
            // 0.6 m long.
            const float foot = std::max(0.45f, (hi.y - lo.y) * 0.4f);
            add({foot, 0.06f, 0.1f}, {centre, 0.03f, 0.0f}, dark);
            add({0.1f, 0.06f, foot}, {centre, 0.03f, 0.0f}, dark);
            break;
        }
        case BoardStand::Raft:
            add({hi.x - lo.x + 0.1f, 0.06f, 0.3f}, {0.5f * (lo.x + hi.x), 0.02f, 0.0f}, wood);
            break;
        case BoardStand::None:
            break;
    }
    mesh->MarkChanged();
    return mesh;
}

MaterialPtr BoardMaterial() {
    auto m = std::make_shared<Material>();
    m->name = "BoardWood";
    m->mainTexture = ProceduralTextures::WoodGrain(256, Color(1.0f, 0.98f, 0.94f), Color(0.86f, 0.79f, 0.70f));
    return m;
}

void RegisterBoardTemplates(Engine& engine, BoardDresser dress) {
    MaterialPtr wood = BoardMaterial();
    for (std::string_view name : kBoardTemplateNames) {
        // A shared cell rather than a plain pointer: copies of the factory all see the art once
        // one has loaded it, and the const lambda can still fill it. A fallback board is kept too,
        // so a bad file isn't read again.
        auto cache = std::make_shared<std::shared_ptr<const BoardArt>>();
        engine.RegisterTemplate(std::string(name), [cache, wood, name, dress](Engine& e) {
            if (!*cache) *cache = LoadArt(e, name);
            GameObject* root = BuildCopy(e, **cache, wood, name);
            if (dress) {
                if (Transform* board = root->transform().Find(name)) dress(board->gameObject(), {name, (*cache)->shape.size, 0});
            }
            return root;
        });
    }
}

}  // namespace fw::game
