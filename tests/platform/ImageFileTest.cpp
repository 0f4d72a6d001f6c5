/*
 * Checks that pictures survive being written and read as PNG, and that they load as textures by
 * resource name, using real files in a temporary folder. SetUp creates that folder and makes it
 * the resource root, so a name such as Menus/Textures/Flag resolves inside it; TearDown deletes
 * it. Failures show in the return value or a white one-pixel texture, and in the captured log.
 */
#include "platform/render/ImageFile.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace fw {
namespace {

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Menus" / "Textures");
        resources.SetRoot(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // One folder per test: ctest runs them side by side.
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) /
                                 (std::string("fw-image-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Resources resources;
};

TEST_F(ImageFileTest, PngRoundTripKeepsTheRowsAndTexturesStoreThemBottomUp) {
    // Two rows, top red, bottom blue, as files hold them (top down).
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 128};
    const auto file = root / "Menus" / "Textures" / "Flag.png";
    ASSERT_TRUE(WritePng(file, rgba, 2, 2));
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(file, back, w, h));
    EXPECT_EQ(back, rgba);

    TexturePtr t = LoadTextureResource(resources, "Menus/Textures/Flag");
    ASSERT_EQ(t->width(), 2);
    // The blue row comes second in the file, from byte 8 on, and loading turns the rows over, so
    // it becomes row 0.
    EXPECT_EQ(t->GetPixel(0, 0).b, 1.0f) << "row 0 is the bottom";
    EXPECT_EQ(t->GetPixel(0, 1).r, 1.0f);
    EXPECT_EQ(t->name, "Menus/Textures/Flag");
}

TEST_F(ImageFileTest, MissingPictureIsReportedOnceAndReadsAsWhite) {
    LogCapture log;
    TexturePtr a = LoadTextureResource(resources, "Menus/Textures/Nothing");
    // Asking again gives a usable texture once more but must not repeat the error.
    TexturePtr b = LoadTextureResource(resources, "Menus/Textures/Nothing");
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource not found: \"Menus/Textures/Nothing\""), 1);
    ASSERT_EQ(a->width(), 1);
    EXPECT_EQ(a->GetPixel(0, 0), Color(1, 1, 1, 1));
}

TEST_F(ImageFileTest, UnreadableFilesAndEmptyPicturesAreErrorsNotSuccesses) {
    const auto bad = root / "Menus" / "Textures" / "Broken.png";
    { std::ofstream(bad) << "not a picture"; }
    LogCapture log;
    TexturePtr t = LoadTextureResource(resources, "Menus/Textures/Broken.png");
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Image: cannot read"), 1);
    EXPECT_FALSE(WritePng(root / "x.png", {}, 0, 0));
    EXPECT_FALSE(WritePng(root / "missing-dir" / "x.png", std::vector<uint8_t>(16, 0), 2, 2));
    // Two writes failed above, yet one such message is expected.
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot: cannot write"), 1);
}

TEST_F(ImageFileTest, AWriteThatFailsOnAFullDiskIsAFailureWithItsReason) {
    LogCapture log;
    // On Linux, /dev/full can be opened but refuses the data, so the failure appears while writing
    // or flushing. A check of the opening alone would miss it.
    EXPECT_FALSE(WritePng("/dev/full", std::vector<uint8_t>(64 * 64 * 4, 200), 64, 64));
    EXPECT_EQ(log.Count(LogLevel::Error, "Screenshot: cannot write \"/dev/full\": No space left on device"), 1);
}

}  // namespace
}  // namespace fw
