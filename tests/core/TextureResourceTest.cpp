// Pictures that may be missing: an existing one loads under its resource path, a missing one is null
// and is reported once, naming the path, however often it is asked for.
#include "core/TextureResource.h"

#include <gtest/gtest.h>

#include "../TempFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/ImageFile.h"

namespace fw::core {
namespace {

TEST(TextureResourceTest, AMissingPictureIsReportedOnceWithItsPath) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder / "Opponents/Bjorn");
    ASSERT_TRUE(WritePng(folder / "Opponents/Bjorn/Win_Parchment.png", std::vector<uint8_t>(16, 255), 2, 2));
    Engine engine;
    engine.resources().SetRoot(folder.path());
    LogCapture log;

    TexturePtr found = LoadTextureResource("Opponents/Bjorn/Win_Parchment");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Opponents/Bjorn/Win_Parchment");
    EXPECT_TRUE(log.lines().empty());

    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(LoadTextureResource("Opponents/Bjorn/Lose_Parchment"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource not found: \"Opponents/Bjorn/Lose_Parchment\""), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace fw::core
