#include "game/BowModel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "game/ArtPalette.h"
#include "game/MeshPart.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "shooting/BowEndData.h"

namespace fw::game {
namespace {

constexpr Color kRiserWood = Color::Hex(0x7A4627);   // dark hardwood, so the lighter limbs read apart
constexpr Color kLimbFace = palette::kWood;
constexpr Color kLimbEdge = palette::kGrain;         // the laminations show on the edges
constexpr Color kTip = Color::Hex(0x4A3222);         // leather-capped tips
constexpr Color kWrap = Color::Hex(0x5E3C27);
constexpr Color kWrapBand = Color::Hex(0x3E2718);
constexpr Color kShelfPad = Color::Hex(0x3E2718);

// A rectangle with its corners cut, one unit across each way: scaled per path point by the sweeps.
const std::vector<Vector2> kChamfered = {{-0.5f, -0.3f}, {-0.3f, -0.5f}, {0.3f, -0.5f}, {0.5f, -0.3f},
                                         {0.5f, 0.3f},   {0.3f, 0.5f},   {-0.3f, 0.5f}, {-0.5f, 0.3f}};

// One station of a straight sweep up the riser: height, centre across, depth (x) and width (y).
struct Station {
    float z, y, depth, width;
};

MeshPtr SweepUp(const std::vector<Station>& stations, float side, float x = 0.0f) {
    std::vector<Vector3> path;
    std::vector<Vector2> scales;
    for (const Station& s : stations) {
        path.emplace_back(x, side * s.y, s.z);
        scales.emplace_back(s.depth, s.width);
    }
    return MeshBuilder::Sweep(kChamfered, path, scales, true);
}

void Paint(Mesh& mesh, const Color& c) { mesh.colors.assign(mesh.positions.size(), c); }

MeshPtr RiserMesh(float side) {
    auto riser = std::make_shared<Mesh>();
    // The handle below the shelf sits a little towards the riser's side; above it the sight window
    // leaves the arrow's side open; at both ends it widens into the limb pockets.
    MeshPtr body = SweepUp({{-kBowRiserHalf - 0.015f, 0.0f, 0.034f, 0.042f},
                            {-0.105f, 0.006f, 0.036f, 0.040f},
                            {-0.094f, 0.009f, 0.036f, 0.033f},
                            {-0.012f, 0.009f, 0.036f, 0.033f},
                            {-0.004f, 0.017f, 0.030f, 0.021f},
                            {0.078f, 0.017f, 0.030f, 0.021f},
                            {0.104f, 0.008f, 0.034f, 0.040f},
                            {kBowRiserHalf + 0.015f, 0.0f, 0.034f, 0.042f}},
                           side);
    Paint(*body, kRiserWood);
    riser->Append(*body);
    // The leather wrap, with darker bands where its turns overlap.
    MeshPtr wrap = SweepUp({{-0.090f, 0.009f, 0.040f, 0.037f}, {-0.016f, 0.009f, 0.040f, 0.037f}}, side);
    Paint(*wrap, kWrap);
    riser->Append(*wrap);
    for (float z = -0.084f; z < -0.02f; z += 0.015f) {
        MeshPtr band = SweepUp({{z, 0.009f, 0.0415f, 0.0385f}, {z + 0.0035f, 0.009f, 0.0415f, 0.0385f}}, side);
        Paint(*band, kWrapBand);
        riser->Append(*band);
    }
    // The shelf the arrow rests on, reaching under the arrow from the riser.
    MeshPtr shelf = MeshBuilder::Box(Vector3(0.022f, 0.016f, 0.007f));
    Paint(*shelf, kShelfPad);
    riser->Append(*shelf, glm::translate(Matrix4(1.0f), Vector3(0.0f, side * 0.005f, -0.0085f)));
    riser->name = "BowRiser";
    riser->MarkChanged();
    return riser;
}

// The limb's line from its root: it sweeps back towards the archer and curls forward again near the
// tip. The string leaves it at its rearmost point, which lies kBowBraceHeight behind the root.
struct LimbLine {
    std::vector<Vector3> path;
    std::vector<Vector2> scales;
    Vector3 stringAttach{0.0f};
    size_t tipStart = 0;  // path points from here on are the capped tip
};

LimbLine MakeLimbLine() {
    constexpr int kSteps = 18;
    constexpr float kCurlFrom = 0.84f, kCurl = 14.0f;
    LimbLine line;
    std::vector<float> bend;
    float rearmost = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = float(i) / float(kSteps);
        const float curl = std::max(0.0f, u - kCurlFrom);
        bend.push_back(-u * u + kCurl * curl * curl);
        rearmost = std::min(rearmost, bend.back());
    }
    const float scale = kBowBraceHeight / -rearmost;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = float(i) / float(kSteps);
        line.path.emplace_back(bend[size_t(i)] * scale, 0.0f, kBowLimbLength * u);
        // Thinner and narrower towards the tip.
        line.scales.emplace_back(0.013f - 0.006f * u, 0.040f - 0.024f * u);
        if (bend[size_t(i)] == rearmost) line.stringAttach = line.path.back();
        if (line.tipStart == 0 && u > 0.9f) line.tipStart = size_t(i);
    }
    return line;
}

MeshPtr LimbMesh(const LimbLine& line) {
    MeshPtr limb = MeshBuilder::Sweep(kChamfered, line.path, line.scales, true);
    // Faces across the bow's width are the laminated edges; the last stretch is the capped tip.
    const float tipZ = line.path[line.tipStart].z;
    for (size_t i = 0; i + 2 < limb->indices.size(); i += 3) {
        const uint32_t a = limb->indices[i], b = limb->indices[i + 1], c = limb->indices[i + 2];
        const Vector3 centre = (limb->positions[a] + limb->positions[b] + limb->positions[c]) / 3.0f;
        Color colour = std::abs(limb->normals[a].y) > 0.7f ? kLimbEdge : kLimbFace;
        if (centre.z > tipZ) colour = kTip;
        limb->colors[a] = limb->colors[b] = limb->colors[c] = colour;
    }
    limb->name = "BowLimb";
    limb->MarkChanged();
    return limb;
}

AnimationClipPtr BendClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = shooting::BowEndData::kBendClip;
    clip->length = 1.0f;
    clip->wrapMode = WrapMode::Loop;
    // The upper limb turns its tip back towards the string (about -y), the lower one mirrors it.
    AnimationClip::Track upper{"UpperLimb", {}}, lower{"LowerLimb", {}};
    for (int i = 0; i <= 4; ++i) {
        const float u = float(i) / 4.0f;
        upper.keys.push_back({u, Vector3(0, 0, kBowRiserHalf), math::AngleAxis(-kBowFullBendDegrees * u, math::kUp)});
        lower.keys.push_back({u, Vector3(0, 0, -kBowRiserHalf),
                              math::AngleAxis(180.0f, math::kRight) * math::AngleAxis(-kBowFullBendDegrees * u, math::kUp)});
    }
    clip->tracks = {upper, lower};
    return clip;
}

}  // namespace

std::shared_ptr<const BowMeshes> MakeBowMeshes() {
    auto meshes = std::make_shared<BowMeshes>();
    meshes->riserRight = RiserMesh(1.0f);
    meshes->riserLeft = RiserMesh(-1.0f);
    const LimbLine line = MakeLimbLine();
    meshes->limb = LimbMesh(line);
    meshes->stringAttach = line.stringAttach;
    meshes->material = MakeMaterial("BowWood", Color(1.0f, 1.0f, 1.0f));
    return meshes;
}

GameObject* MakeBowModel(Engine& engine, const char* name, Transform* parent, const BowMeshes& meshes, bool rightHanded) {
    GameObject* model = engine.CreateGameObject(name, parent);
    Transform* t = &model->transform();
    AddSharedMeshPart(engine, "Riser", t, rightHanded ? meshes.riserRight : meshes.riserLeft, meshes.material, math::kZero);
    GameObject* upper = engine.CreateGameObject("UpperLimb", t);
    upper->transform().SetLocalPosition(Vector3(0, 0, kBowRiserHalf));
    AddSharedMeshPart(engine, "UpperLimb_Mesh", &upper->transform(), meshes.limb, meshes.material, math::kZero);
    engine.CreateGameObject("LeftStringAttach", &upper->transform())->transform().SetLocalPosition(meshes.stringAttach);
    // The lower limb is the upper one turned half round about the bow's forward axis.
    GameObject* lower = engine.CreateGameObject("LowerLimb", t);
    lower->transform().SetLocalPosition(Vector3(0, 0, -kBowRiserHalf));
    lower->transform().SetLocalRotation(math::AngleAxis(180.0f, math::kRight));
    AddSharedMeshPart(engine, "LowerLimb_Mesh", &lower->transform(), meshes.limb, meshes.material, math::kZero);
    engine.CreateGameObject("RightStringAttach", &lower->transform())->transform().SetLocalPosition(meshes.stringAttach);
    model->AddComponent<Animation>()->AddClip(BendClip());
    return model;
}

}  // namespace fw::game
