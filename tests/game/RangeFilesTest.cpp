// Every range file of the game, built: it reads without a fault, every sound it names exists, every
// board stands in the band it names, within the level's look limits, within reach of a full draw from
// the player's stand and of the opponent's release speed, and in plain view of both; its catapults
// stand in view throwing across it; its water flows and its sky turns; and the campaign grows harder
// from one opponent to the next.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "../GameScene.h"
#include "core/Level.h"
#include "core/LevelsManager.h"
#include "game/BoardPath.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "game/RangeScene.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ScriptedInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "shooting/ArcherPosition.h"
#include "shooting/Ballistics.h"
#include "shooting/BowControls.h"
#include "targets/Catapult.h"
#include "targets/CloudMapScroller.h"
#include "targets/Clouds.h"
#include "targets/SkyDomeRotator.h"
#include "targets/TextureScroll.h"
#include "targets/WaterFlow.h"

namespace fw::test {
namespace {

using core::Level;
using core::LevelsManager;
using core::LookLimits;
using shooting::Ballistics;

// A full draw (the string finger at the screen's corner) reaches at least this far wherever the bow is held.
constexpr float kFullDraw = 0.32f;
// Without tilting the view, moving the bow on the screen points the arrow this far down and up.
constexpr float kBowDown = -10.0f, kBowUp = 22.0f;
// And this far to either side of the view.
constexpr float kBowAside = 7.0f;
// The opponent's release point, above his stand's deck (ComputerArcher).
constexpr float kReleaseHeight = 1.2f;

float Yaw(const Vector3& d) { return std::atan2(d.x, d.z) * Ballistics::kRad2Deg; }
float Elevation(const Vector3& d) { return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * Ballistics::kRad2Deg; }

// The look limits a board must lie within. The tutorial's change step by step: the deer straight
// ahead, the boar only to the side, the goat anywhere.
LookLimits LimitsFor(Level level, const std::string& board) {
    LookLimits l = LevelsManager::LookLimitsOf(level);
    if (level == Level::Tutorial && board == "Target_Boar") {
        l.horizontalTiltAllowed = true;
        l.minHorizAngle = -50.0f;
        l.maxHorizAngle = 0.0f;
    }
    if (level == Level::Tutorial && board == "Target_Goat") {
        l = {true, true, -50.0f, 50.0f, -6.6666665f, 20.0f};
    }
    return l;
}

class RangeFile : public ::testing::TestWithParam<Level> {
protected:
    void SetUp() override {
        name = std::string(core::LevelName(GetParam()));
        LogCapture log;
        layout = game::LoadRangeLayout(engine, name);
        EXPECT_EQ(log.Count(LogLevel::Error, "Levels/"), 0) << "the file reads without a fault";
        range = game::BuildRange(engine, layout, name + "Range");
        engine.Step(1.0f / 60.0f);
    }
    // What a ray from `from` towards `to` strikes first, other boards aside (they fall in time): ""
    // when that is the board itself.
    static std::string Blocker(const Vector3& from, const Vector3& to, const std::string& board) {
        Vector3 start = from;
        for (int tries = 0; tries < 8; ++tries) {
            RaycastHit hit;
            const Vector3 d = to - start;
            if (!Physics::Raycast(start, math::Normalized(d), hit, glm::length(d) + 1.0f)) return "nothing";
            GameObject* struck = hit.gameObject();
            if (!struck) return "a lost collider";
            if (struck->name() == board) return "";
            const bool anotherBoard = struck->name().starts_with("Target_") ||
                                      (struck->parent() && struck->parent()->name().starts_with("Target_"));
            if (!anotherBoard) return struck->name() + " at " + math::ToString(hit.point);
            start = hit.point + math::Normalized(d) * 0.3f;
        }
        return "boards";
    }
    Vector3 TargetPoint(GameObject& stand, const std::string& board) {
        Transform* point = stand.transform().Find(board + "/TargetPoint");
        return point ? point->position() : stand.transform().position();
    }

    std::string name;
    Engine engine;
    PhysicsWorld& world = Physics::Attach(engine);
    game::RangeLayout layout;
    game::BuiltRange range;
};

TEST_P(RangeFile, EveryBoardIsInItsBandInViewAndWithinReachOfBothArchers) {
    const Level level = GetParam();
    const float fullDraw = shooting::BowControls::LaunchSpeed(LevelsManager::BowStrength(level), kFullDraw);
    const float release = LevelsManager::OpponentReleaseSpeed(level);
    const Vector3 eye = range.playerEye;
    ASSERT_EQ(bool(range.opponentStand), level != Level::Tutorial) << "every opponent has his stand, the practice yard none";
    const Vector3 opponent = range.opponentStand ? range.opponentStand->transform().position() + Vector3(0.0f, game::kStandDeck + kReleaseHeight, 0.0f)
                                                 : Vector3(0.0f);
    const shooting::ArcherPosition radii;
    size_t checked = 0;
    for (int stage = 1; stage <= 2; ++stage) {
        game::SelectRangeStage(*range.root, stage);
        engine.Step(1.0f / 60.0f);
        size_t index = 0;
        for (const game::BoardPlacement& b : layout.boards) {
            if (b.stage != stage) continue;
            GameObject* stand = range.boards[stage - 1][index++].get();
            ASSERT_NE(stand, nullptr);
            SCOPED_TRACE(name + " stage " + std::to_string(stage) + " " + b.templateName + " at " + math::ToString(b.position));
            const LookLimits limits = LimitsFor(level, b.templateName);
            const Vector3 start = TargetPoint(*stand, b.templateName);
            // The band it names, by the player's distance bands.
            const float d = glm::length(Vector2(start.x - eye.x, start.z - eye.z));
            const char* band = d >= radii.midRadius ? "far" : d >= radii.nearRadius ? "middle" : "near";
            EXPECT_EQ(b.band, band) << d << " m from the player";
            // A standing board can be shot by each archer from his place; a board on a path somewhere along it.
            std::vector<Vector3> places = {stand->transform().position()};
            if (const auto* path = stand->GetComponent<game::BoardPath>()) {
                for (size_t k = 0; k + 1 < path->keys.size(); ++k) {
                    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) places.push_back(math::Lerp(path->keys[k].position, path->keys[k + 1].position, t));
                }
                places.push_back(path->keys.back().position);
            }
            bool byPlayer = false, byOpponent = level == Level::Tutorial;
            std::string playerFault, opponentFault;
            for (const Vector3& at : places) {
                stand->transform().SetPosition(at);
                engine.Step(1.0f / 60.0f);
                const Vector3 point = TargetPoint(*stand, b.templateName);
                ++checked;
                // The player turns the view within the level's limits and the bow a little further, and a
                // full draw carries the arrow there.
                std::string fault = Blocker(eye, point, b.templateName);
                if (!fault.empty()) fault = "hidden by " + fault;
                const float yaw = Yaw(point - eye), aside = limits.horizontalTiltAllowed ? 0.0f : kBowAside;
                if (yaw < (limits.horizontalTiltAllowed ? limits.minHorizAngle : 0.0f) - aside) fault = "too far left";
                if (yaw > (limits.horizontalTiltAllowed ? limits.maxHorizAngle : 0.0f) + aside) fault = "too far right";
                const Vector3 shot = Ballistics::ComputeDirectionForStaticTarget(eye, point, fullDraw);
                const float lo = (limits.verticalTiltAllowed ? limits.minVertAngle : 0.0f) + kBowDown;
                const float hi = (limits.verticalTiltAllowed ? limits.maxVertAngle : 0.0f) + kBowUp;
                if (glm::length(shot) < 0.5f) fault = "out of reach of a full draw";
                else if (Elevation(shot) < lo) fault = "too far down";
                else if (Elevation(shot) > hi) fault = "too far up";
                if (fault.empty()) byPlayer = true;
                if (!fault.empty()) playerFault += "\n  " + fault + " at " + math::ToString(point);
                if (level == Level::Tutorial) continue;
                // The opponent's arrow reaches it, he shoots only within the look limits (measured along the
                // player's view), and nothing stands between.
                fault = Blocker(opponent, point, b.templateName);
                if (!fault.empty()) fault = "hidden by " + fault;
                const float fromOpponent = Yaw(point - opponent);
                if (fromOpponent < limits.minHorizAngle || fromOpponent > limits.maxHorizAngle) {
                    fault = "outside his look limits at " + std::to_string(fromOpponent);
                }
                if (glm::length(Ballistics::ComputeDirectionForStaticTarget(opponent, point, release)) < 0.5f) fault = "out of his reach";
                if (fault.empty()) byOpponent = true;
                if (!fault.empty()) opponentFault += "\n  " + fault + " at " + math::ToString(point);
            }
            EXPECT_TRUE(byPlayer) << "the player cannot shoot it: " << playerFault;
            EXPECT_TRUE(byOpponent) << "the opponent cannot shoot it: " << opponentFault;
            if (places.size() == 1) {
                EXPECT_TRUE(playerFault.empty()) << playerFault;
                EXPECT_TRUE(opponentFault.empty()) << opponentFault;
            }
        }
    }
    EXPECT_TRUE(level == Level::Tutorial || checked > 10u) << checked << " places checked";
}

TEST_P(RangeFile, EverySoundItNamesExists) {
    for (const game::ScenerySoundPlacement& s : layout.sounds) {
        EXPECT_TRUE(engine.resources().Locate(s.clip, {".ogg", ".wav"}).has_value()) << s.clip;
    }
    EXPECT_TRUE(GetParam() == Level::Tutorial || !layout.sounds.empty()) << "each range sounds of its place";
}

// Each catapult in its stage's targets, numbered in the file's order with the ducks the file gives it,
// on dry ground in plain view of the player, throwing across his view rather than towards or away from
// him; Fitzroy's and Leonard's second stages have two each at least.
TEST_P(RangeFile, ItsCatapultsStandInViewThrowingAcrossIt) {
    const Level level = GetParam();
    const Vector3 eye = range.playerEye;
    const game::RangeGround ground(layout);
    for (int stage = 1; stage <= 2; ++stage) {
        game::SelectRangeStage(*range.root, stage);
        engine.Step(1.0f / 60.0f);
        const Transform* targets = range.root->transform().Find(stage == 1 ? "Stage One Targets" : "Stage Two Targets");
        ASSERT_NE(targets, nullptr);
        size_t index = 0;
        for (const game::CatapultPlacement& c : layout.catapults) {
            if (c.stage != stage) continue;
            SCOPED_TRACE(name + " stage " + std::to_string(stage) + " catapult at " + math::ToString(c.position));
            ASSERT_LT(index, range.catapults[stage - 1].size());
            GameObject* g = range.catapults[stage - 1][index].get();
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->parent(), &targets->gameObject());
            const auto* catapult = g->GetComponent<targets::Catapult>();
            ASSERT_NE(catapult, nullptr);
            EXPECT_EQ(catapult->catapultNumber, int(index));
            EXPECT_EQ(catapult->duckAmmo, c.ammo);
            ++index;
            const Vector3 foot = g->transform().position();
            EXPECT_GT(ground.ShoreDistance(foot.x, foot.z), 2.0f) << "on dry ground";
            // The first thing a ray from the eye strikes is the catapult (its frame or its arm), boards
            // aside (they fall or run on in time).
            const Vector3 middle = foot + Vector3(0.0f, 1.2f, 0.0f), along = math::Normalized(middle - eye);
            Vector3 from = eye;
            std::string blocker = "nothing";
            for (int tries = 0; tries < 8; ++tries) {
                RaycastHit hit;
                if (!Physics::Raycast(from, along, hit, glm::length(middle - from) + 2.0f)) break;
                GameObject* struck = hit.gameObject();
                bool catapultSeen = false, board = false;
                for (GameObject* p = struck; p; p = p->parent()) {
                    catapultSeen = catapultSeen || p == g;
                    board = board || p->name().starts_with("Target_");
                }
                if (catapultSeen) {
                    blocker.clear();
                    break;
                }
                blocker = (struck ? struck->name() : "a lost collider") + " at " + math::ToString(hit.point);
                if (!board) break;
                from = hit.point + along * 0.3f;
            }
            EXPECT_EQ(blocker, "") << "in plain view";
            const Vector3 throwing = math::Normalized(Vector3(g->transform().forward().x, 0.0f, g->transform().forward().z));
            const Vector3 sight = math::Normalized(Vector3(foot.x - eye.x, 0.0f, foot.z - eye.z));
            EXPECT_LT(std::abs(math::Dot(throwing, sight)), 0.85f) << "across the view";
            EXPECT_GT(std::abs(throwing.x), 0.5f) << "across the lane";
        }
        EXPECT_EQ(index, range.catapults[stage - 1].size());
    }
    if (level == Level::Fitzroy || level == Level::Leonard) { EXPECT_GE(range.catapults[1].size(), 2u) << "catapults in the second stage"; }
}

// The water flows (the stream's and the lake's ripples at the file's rate), the mist drifts over it,
// and the sky turns with its clouds, each cloud's light rolling its own way, under a veil of high
// cloud that is blown across.
TEST_P(RangeFile, ItsWaterFlowsAndItsSkyTurns) {
    GameObject& root = *range.root;
    auto find = [&](const char* path) -> GameObject* {
        Transform* t = root.transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    const bool water = !layout.water.stream.empty() || !layout.water.lakes.empty();
    GameObject* waterObject = find("Water");
    ASSERT_EQ(waterObject != nullptr, water);
    if (water) {
        const auto* flow = waterObject->GetComponent<targets::WaterFlow>();
        ASSERT_NE(flow, nullptr);
        EXPECT_FLOAT_EQ(flow->speedX, layout.motion.waterFlow.x);
        EXPECT_FLOAT_EQ(flow->speedY, layout.motion.waterFlow.y);
    }
    if (GameObject* mist = find("Mist")) { EXPECT_NE(mist->GetComponent<targets::TextureScroll>(), nullptr); }
    GameObject* pivot = find("Sky Pivot");
    ASSERT_NE(pivot, nullptr);
    EXPECT_NE(pivot->GetComponent<targets::SkyDomeRotator>(), nullptr);
    EXPECT_NE(pivot->transform().Find("Sky"), nullptr) << "the sky turns on the pivot";
    int clouds = 0;
    for (int i = 0; i < pivot->transform().childCount(); ++i) {
        GameObject& g = pivot->transform().GetChild(i)->gameObject();
        if (g.name() != "Cloud") continue;
        ++clouds;
        EXPECT_NE(g.GetComponent<targets::Clouds>(), nullptr);
    }
    EXPECT_EQ(clouds, int(layout.sky.clouds.size())) << "every cloud turns with the sky";
    EXPECT_GT(clouds, 0) << "clouds over every range";
    GameObject* veil = find("Cloud Veil");
    ASSERT_EQ(veil != nullptr, layout.motion.veilCover > 0.0f);
    if (veil) { EXPECT_NE(veil->GetComponent<targets::CloudMapScroller>(), nullptr); }
    // With a veil the sky is one opaque layer, the veil coloured as the sky, and the dome is not drawn.
    const auto* dome = pivot->transform().Find("Sky")->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(dome, nullptr);
    EXPECT_EQ(dome->enabled(), veil == nullptr) << "the dome is drawn only where no veil takes its place";
    if (veil) {
        const auto* layer = veil->GetComponent<MeshRenderer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(layer->sharedMaterial()->sky);
        EXPECT_FALSE(layer->sharedMaterial()->transparent);
    }
    // Half a minute on, the water's ripples have moved and the sky has turned.
    const Quaternion skyBefore = pivot->transform().rotation();
    const Vector2 ripplesBefore = water ? waterObject->GetComponent<targets::WaterFlow>()->textureOffset() : Vector2(0.0f);
    for (int i = 0; i < 60 * 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_GT(math::Angle(skyBefore, pivot->transform().rotation()), 1.0f);
    if (water) { EXPECT_GT(glm::length(waterObject->GetComponent<targets::WaterFlow>()->textureOffset() - ripplesBefore), 0.05f); }
}

INSTANTIATE_TEST_SUITE_P(Levels, RangeFile, ::testing::ValuesIn(core::kAllLevels),
                         [](const ::testing::TestParamInfo<Level>& param) { return std::string(core::LevelName(param.param)); });

// More boards from one opponent to the next and in each second stage than in its first, a board on a
// path in every stage and more of them in the last opponent's stages than in the first's; the special
// animal (the fox) in every opponent's range. How far out the boards stand is left to the campaign
// table (docs/balance.md): farther boards are not harder for the player.
TEST(RangeFiles, TheCampaignGrowsHarderFromOneOpponentToTheNext) {
    Engine engine;
    struct Count {
        int boards = 0, moving = 0;
    };
    std::map<Level, std::array<Count, 2>> counts;
    for (Level level : core::kOpponentLevels) {
        SCOPED_TRACE(std::string(core::LevelName(level)));
        const game::RangeLayout layout = game::LoadRangeLayout(engine, core::LevelName(level));
        bool fox = false;
        for (const game::BoardPlacement& b : layout.boards) {
            Count& c = counts[level][size_t(b.stage - 1)];
            ++c.boards;
            c.moving += b.path.empty() ? 0 : 1;
            fox = fox || b.templateName == "Target_Fox";
        }
        for (const Count& c : counts[level]) {
            ASSERT_GT(c.boards, 0);
            EXPECT_GE(c.moving, 1) << "a board on a path in every stage";
        }
        EXPECT_GE(counts[level][1].boards, counts[level][0].boards);
        EXPECT_TRUE(fox) << "the fox";
        if (level != Level::Wilbur) {
            const Level before = Level(int(level) - 1);
            for (size_t stage = 0; stage < 2; ++stage) EXPECT_GE(counts[level][stage].boards, counts[before][stage].boards) << stage + 1;
        }
    }
    for (size_t stage = 0; stage < 2; ++stage) {
        EXPECT_GT(counts[Level::Leonard][stage].moving, counts[Level::Wilbur][stage].moving);
    }
}

// The full draw the checks above count on, on the real bow.
TEST(RangeFiles, AFullDrawReachesTheExtensionTheReachChecksCountOn) {
    GameScene scene(GameScene::AnswerFirstTimeMenus);
    Physics::Attach(scene.engine);
    auto* script = scene.engine.AddSystem(std::make_unique<ScriptedInput>(scene.engine.input()));
    scene.Frames(2);
    ASSERT_TRUE(scene.PlayStage(Level::Wilbur, core::Stage::One));
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.gui().areControlsFrozen(); }, 10.0f));
    shooting::BowControls* bow = scene.player().bowControls();
    ASSERT_NE(bow, nullptr);
    for (Vector2 held : {Vector2(250, 300), Vector2(250, 160), Vector2(450, 500)}) {
        SCOPED_TRACE(math::ToString(Vector3(held, 0.0f)));
        script->FingerDown(0, held);
        scene.Frames(2);
        script->FingerDown(1, held + Vector2(350.0f, -150.0f));
        scene.Frames(2);
        script->FingerMove(1, {960, 0});
        scene.Frames(20);
        EXPECT_GE(bow->extension(), kFullDraw);
        script->FingerDown(2, {500, 530});  // a third finger above both cancels the draw
        scene.Frames(2);
        for (int f : {2, 1, 0}) script->FingerUp(f);
        scene.Frames(30);
    }
}

}  // namespace
}  // namespace fw::test
