#include "game/RangeProps.h"

#include <cmath>
#include <memory>
#include <vector>

#include "game/SceneryMeshes.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "targets/CloudMapScroller.h"
#include "targets/Clouds.h"
#include "targets/SkyDomeRotator.h"
#include "targets/TextureScroll.h"
#include "targets/WaterFlow.h"

namespace fw::game {
namespace {

constexpr float kVeilRadius = 300.0f;     // of the veil's sphere
constexpr float kVeilTiling = 140.0f;     // metres of sky per repeat of its texture
constexpr float kVeilEdgeHeight = 22.0f;  // metres above the ground at its rim, where it has faded out
constexpr float kVeilSkirtHeight = -60.0f;  // its bare sphere goes on down to here, out of sight behind the hills
constexpr float kPuffTiling = 30.0f;      // metres of cloud per repeat of the puffs' light
constexpr float kGoldenAngle = 2.39996f;  // radians between the ways of one cloud's light and the next's

// The sky of a range with a veil: a cap of a sphere over the range, its texture laid flat across the
// sky (so that it scrolls the way the wind blows) and fading to nothing towards the horizon, and below
// the rim the same sphere on down past the horizon, bare. Each point has the colour the dome would show
// behind it, seen from the dome's middle (`middleHeight` above or below the veil's origin), so that
// veil and sky are one opaque layer.
MeshPtr VeilMesh(float height, const Sky& sky, float middleHeight) {
    auto m = std::make_shared<Mesh>();
    m->name = "CloudVeil";
    constexpr int kRings = 6, kSkirtRings = 2, kSegments = 24;
    const float drop = kVeilRadius - height;  // the sphere's middle lies this far below the ground's middle
    auto elevation = [&](float y) { return std::asin(math::Clamp((y + drop) / kVeilRadius, -1.0f, 1.0f)); };
    // The rim about 200 m out, low in the view from the stand.
    const float lowest = elevation(kVeilEdgeHeight), skirt = elevation(kVeilSkirtHeight);
    const float top = 0.5f * math::kPi;
    const Vector3 middle(0.0f, middleHeight, 0.0f);
    for (int ring = -kSkirtRings; ring <= kRings; ++ring) {
        const float e = ring < 0 ? math::LerpUnclamped(lowest, skirt, float(-ring) / float(kSkirtRings))
                                 : math::LerpUnclamped(lowest, top, float(ring) / float(kRings));
        const float fade = ring <= 0 ? 0.0f : std::min(1.0f, float(ring) / 2.0f);
        for (int seg = 0; seg <= kSegments; ++seg) {
            const float a = 2.0f * math::kPi * float(seg) / float(kSegments);
            const Vector3 p = Vector3(std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)) * kVeilRadius -
                              Vector3(0.0f, drop, 0.0f);
            m->positions.push_back(p);
            m->normals.push_back(math::kDown);  // seen from below
            m->uvs.push_back(Vector2(p.x, p.z) / kVeilTiling);
            const Color c = SceneryMeshes::SkyColour(sky.horizon, sky.zenith, math::Normalized(p - middle).y);
            m->colors.push_back(Color(c.r, c.g, c.b, fade));
        }
    }
    const uint32_t row = kSegments + 1;
    for (uint32_t ring = 0; ring < uint32_t(kRings + kSkirtRings); ++ring) {
        for (uint32_t seg = 0; seg < uint32_t(kSegments); ++seg) {
            const uint32_t a = ring * row + seg, b = a + 1, c = a + row, d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    }
    m->MarkChanged();
    return m;
}

GameObject* Child(GameObject& root, const char* name) {
    Transform* t = root.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

void MoveWater(GameObject& root, const RangeMotion& motion) {
    if (GameObject* water = Child(root, "Water")) {
        auto* flow = water->AddComponent<targets::WaterFlow>();
        flow->speedX = motion.waterFlow.x;
        flow->speedY = motion.waterFlow.y;
    }
    if (GameObject* mist = Child(root, "Mist")) {
        auto* scroll = mist->AddComponent<targets::TextureScroll>();
        scroll->speed = motion.mistSpeed;
        scroll->direction = motion.mistDrift;
    }
}

// The sky and its clouds onto a pivot that turns them about the vertical through the dome's middle;
// the light on each cloud rolls its own way.
void TurnSky(Engine& engine, GameObject& root, const RangeMotion& motion) {
    GameObject* sky = Child(root, "Sky");
    if (!sky) return;
    GameObject* pivot = engine.CreateGameObject("Sky Pivot", &root.transform());
    pivot->transform().SetPosition(sky->transform().position());
    pivot->transform().SetRotation(math::Euler(-90.0f, 0.0f, 0.0f));  // its z up
    std::vector<GameObject*> clouds;
    for (int i = 0; i < root.transform().childCount(); ++i) {
        GameObject& g = root.transform().GetChild(i)->gameObject();
        if (g.name() == "Cloud") clouds.push_back(&g);
    }
    sky->transform().SetParent(&pivot->transform(), true);
    auto light = ProceduralTextures::Noise(64, 16, Color(0.86f, 0.88f, 0.92f), Color(1.0f, 1.0f, 1.0f), 29);
    for (size_t i = 0; i < clouds.size(); ++i) {
        GameObject* cloud = clouds[i];
        cloud->transform().SetParent(&pivot->transform(), true);
        auto* r = cloud->GetComponent<MeshRenderer>();
        if (!r || !r->mesh) continue;
        // The light laid over the puffs from above, in metres of the cloud.
        Mesh& m = *r->mesh;
        m.uvs.resize(m.positions.size());
        for (size_t v = 0; v < m.positions.size(); ++v) m.uvs[v] = Vector2(m.positions[v].x, m.positions[v].z) / kPuffTiling;
        m.MarkChanged();
        r->material().mainTexture = light;
        // Each cloud's light rolls its own way, at a half to the whole of the top speed. The ways are
        // fixed here rather than drawn, so that the sky takes no numbers from the stream the archers'
        // aim draws from and a seeded game plays the same whatever clouds its range has.
        const float turn = kGoldenAngle * float(i);
        const float speed = targets::Clouds::kMaxSpeed * (0.5f + 0.5f * std::fmod(0.618034f * float(i + 1), 1.0f));
        cloud->AddComponent<targets::Clouds>()->velocity = Vector2(std::cos(turn), std::sin(turn)) * speed;
    }
    pivot->AddComponent<targets::SkyDomeRotator>()->speed = motion.skyTurn;
}

// The veil takes the dome's place: one opaque layer behind everything, its clouds laid over the sky's
// colours, where the dome and a veil blended over it would shade every pixel of the sky twice.
void AddVeil(Engine& engine, GameObject& root, const RangeMotion& motion, const Sky& sky) {
    if (motion.veilCover <= 0.0f) return;
    GameObject* pivot = Child(root, "Sky Pivot");
    Transform* dome = pivot ? pivot->transform().Find("Sky") : root.transform().Find("Sky");
    GameObject* veil = engine.CreateGameObject("Cloud Veil", &root.transform());
    const Vector3 at = pivot ? pivot->transform().position() : dome ? dome->position() : Vector3(0.0f);
    veil->transform().SetPosition({at.x, 0.0f, at.z});
    auto* r = veil->AddComponent<MeshRenderer>();
    r->mesh = VeilMesh(motion.veilHeight, sky, at.y);
    auto material = MakeMaterial("Cloud veil", Color(1.0f, 1.0f, 1.0f, 0.85f),
                                 ProceduralTextures::CloudWisps(256, 64, motion.veilCover));
    material->sky = true;
    material->renderQueue = Material::kBackgroundQueue;
    material->lit = false;
    material->fog = false;
    material->doubleSided = true;
    r->SetSharedMaterial(std::move(material));
    if (MeshRenderer* drawn = dome ? dome->gameObject().GetComponent<MeshRenderer>() : nullptr) drawn->SetEnabled(false);
    auto* scroller = veil->AddComponent<targets::CloudMapScroller>();
    scroller->speedX = motion.veilWind.x;
    scroller->speedY = motion.veilWind.y;
}

}  // namespace

void AddRangeMotion(Engine& engine, GameObject& root, const RangeMotion& motion, const Sky& sky) {
    MoveWater(root, motion);
    TurnSky(engine, root, motion);
    AddVeil(engine, root, motion, sky);
}

}  // namespace fw::game
