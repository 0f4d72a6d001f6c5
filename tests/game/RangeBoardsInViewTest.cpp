// Every range file in assets/Levels: a player must be able to see what to aim at, so every board, at
// the furthest place it stands or walks to, shows at least about 24 pixels across in the aiming view
// (the bow drawn, the view zoomed in) on a landscape and on a portrait phone screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/BoardTemplates.h"
#include "game/RangeGround.h"
#include "game/RangeLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "shooting/BowControls.h"

namespace fw::game {
namespace {

constexpr float kMinPixels = 24.0f;  // any smaller and a board is a speck to a player

struct ScreenSize {
    const char* name;
    float width, height;
};
constexpr ScreenSize kScreens[] = {{"960x540", 960, 540}, {"540x960", 540, 960}};

std::vector<std::filesystem::path> RangeFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FW_ASSETS_DIR) / "Levels")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RangeBoardsInView, EveryBoardReadsAtItsFurthestPlaceOnBothScreens) {
    Engine engine;
    RegisterBoardTemplates(engine);
    // The larger of each template's board's width and height, metres.
    std::map<std::string, float> extents;
    auto extentOf = [&](const std::string& name) {
        auto [it, added] = extents.try_emplace(name, 0.0f);
        if (added) {
            GameObject* copy = engine.Instantiate(name, math::kZero, math::kIdentity);
            Transform* board = copy ? copy->transform().Find(name) : nullptr;
            auto* r = board ? board->gameObject().GetComponent<MeshRenderer>() : nullptr;
            if (r) it->second = std::max(r->bounds().size().x, r->bounds().size().y);
        }
        return it->second;
    };
    // Pixels per metre at a metre's distance, per pixel of screen height (the field of view is vertical).
    const float focal = 1.0f / (2.0f * std::tan(0.5f * shooting::BowControls::kNearFOV * math::kDeg2Rad));

    const std::vector<std::filesystem::path> files = RangeFiles();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::vector<std::string> errors;
        const std::string name = "Levels/" + file.filename().string();
        const RangeLayout read = ReadRangeLayout(engine.resources().LoadText(name), name, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        const RangeLayout* layout = &read;
        const RangeGround ground(*layout);
        const Vector3 s = layout->player.position;
        const Vector3 eye(s.x, ground.Height(s.x, s.z) + s.y, s.z);
        for (const BoardPlacement& b : layout->boards) {
            const float extent = extentOf(b.templateName) * b.scale;
            ASSERT_GT(extent, 0.0f) << b.templateName;
            std::vector<Vector3> places{b.position};
            for (const PathKey& key : b.path) places.push_back(key.position);
            float furthest = 0.0f;
            for (const Vector3& p : places) {
                const float base = b.onWater ? ground.WaterLevel(p.x, p.z) : ground.Height(p.x, p.z);
                furthest = std::max(furthest, math::Distance(eye, Vector3(p.x, base + p.y, p.z)));
            }
            for (const ScreenSize& screen : kScreens) {
                const float pixels = extent * focal * screen.height / furthest;
                EXPECT_GE(pixels, kMinPixels) << b.templateName << " of stage " << b.stage << " at " << furthest
                                              << " m is " << pixels << " px across on " << screen.name;
            }
        }
    }
}

}  // namespace
}  // namespace fw::game
