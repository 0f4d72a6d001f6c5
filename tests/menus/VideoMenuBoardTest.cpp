// A film board steps through its sprite sheets at ten frames a second, row by row from the top of
// each sheet, and loops.
#include <gtest/gtest.h>

#include <memory>

#include "MenuScene.h"
#include "menus/VideoMenuBoard.h"

namespace fw::test {
namespace {

using menus::Menu;
using menus::VideoMenuBoard;

// Checks a film board in two stages: first its frame arithmetic on plain numbers, then a live
// board inside a menu scene. LocateFrame turns a running frame number into a sheet and a place on
// it, and FrameRect turns that place into a texture offset and scale. The live tests step the
// scene and read the frame index, the material and the sheet pointers. The menu has to be shown
// first, since a board on a hidden menu holds no sheets.
TEST(VideoFrames, AFrameIsFoundOnItsSheetAndCutAsABandOfTheScreensShape) {
    struct Locate {
        int i, firstSheetFrames, sheet, frame;
    };
    // The first sheet's frame count is passed in, and later sheets count as sixteen. Frame 50
    // after a first sheet of 32 leaves 18, which is one whole sheet and 2 over, so sheet 2, frame
    // 2.
    const Locate locate[] = {{0, 16, 0, 0},  {15, 16, 0, 15}, {16, 16, 1, 0},  {31, 16, 1, 15}, {32, 16, 2, 0},
                             {10, 32, 0, 10}, {40, 32, 1, 8},  {50, 32, 2, 2},  {70, 32, 3, 6}};
    for (const Locate& c : locate) {
        const VideoMenuBoard::FrameIndex at = VideoMenuBoard::LocateFrame(c.i, c.firstSheetFrames);
        EXPECT_EQ(at.sheet, c.sheet) << c.i << " of " << c.firstSheetFrames;
        EXPECT_EQ(at.frame, c.frame) << c.i << " of " << c.firstSheetFrames;
    }
    EXPECT_EQ(VideoMenuBoard::FramesInSheet(512, 512), 16);
    EXPECT_EQ(VideoMenuBoard::FramesInSheet(512, 1024), 32);
    // A frame is a quarter of the width, here 128 pixels square, so 300 pixels of height hold 2.34
    // rows of four, or 9.4 frames, cut down to 9.
    EXPECT_EQ(VideoMenuBoard::FramesInSheet(512, 300), 9) << "a part row counts as far as it goes";

    struct Cut {
        int k, width, height;
        float aspect;
        Vector2 offset, scale;
    };
    // Offsets are measured from the bottom of the sheet while frames count from the top. Frame 5
    // is in row 1, so its lower edge is at 1 - 2 * 0.25 = 0.5. At aspect 0.5 half the frame's
    // height is kept and centred: 0.75 + 0.0625 = 0.8125.
    const Cut cuts[] = {
        {0, 512, 512, 1.0f, {0.0f, 0.75f}, {0.25f, 0.25f}},     // top left
        {5, 512, 512, 1.0f, {0.25f, 0.5f}, {0.25f, 0.25f}},     // second row, second column
        {15, 512, 512, 1.0f, {0.75f, 0.0f}, {0.25f, 0.25f}},    // bottom right
        {0, 512, 512, 0.5f, {0.0f, 0.8125f}, {0.25f, 0.125f}},  // a wide screen: the middle band of the frame
        {9, 512, 1024, 1.0f, {0.25f, 0.625f}, {0.25f, 0.125f}}, // a sheet of eight rows
    };
    for (const Cut& c : cuts) {
        Vector2 offset, scale;
        VideoMenuBoard::FrameRect(c.k, c.width, c.height, c.aspect, offset, scale);
        EXPECT_NEAR(offset.x, c.offset.x, 1e-6f) << c.k;
        EXPECT_NEAR(offset.y, c.offset.y, 1e-6f) << c.k;
        EXPECT_NEAR(scale.x, c.scale.x, 1e-6f) << c.k;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-6f) << c.k;
    }
}

TEST(VideoBoard, ThreeSheetsOfSixteenLoopThroughFortyEightFramesAtTenASecond) {
    MenuScene scene;
    Menu* menu = scene.MakeMenu();
    VideoMenuBoard* film = menu->AddVideoMenuBoard("none1", "none2", "none3");
    menu->Show(0.0f, {});  // the film runs while its menu is up
    EXPECT_EQ(film->totalNumberOfFrames, 0) << "missing sheets show nothing";
    std::array<TexturePtr, 3> sheets;
    for (auto& sheet : sheets) sheet = std::make_shared<Texture>(64, 64);
    // Blank sheets go in by hand along with the frame count, so the timing is tested without
    // picture files.
    for (int s = 0; s < 3; ++s) film->videoTextures[size_t(s)] = sheets[size_t(s)];
    film->totalNumberOfFrames = 48;
    film->ShowFrame(0);
    ASSERT_NE(film->videoMaterial, nullptr);
    EXPECT_EQ(film->videoMaterial->mainTexture, sheets[0]);

    // Frames advance after each tenth of a second; a slow frame counts as a fiftieth at most.
    scene.Seconds(1.0f);
    EXPECT_GE(film->videoFrameIndex, 8);
    EXPECT_LE(film->videoFrameIndex, 10);
    const int at = film->videoFrameIndex;
    // Counted in full, 0.3 s would be three film frames; capped at a fiftieth it is less than one.
    scene.engine.Step(0.3f);
    EXPECT_EQ(film->videoFrameIndex, at) << "a stalled frame does not skip the film ahead";

    int seen[48] = {};
    int wrapped = 0, last = film->videoFrameIndex;
    // Counting starts partway through the film, so it takes a second wrap to be sure of one whole
    // pass over the 48 frames. The step limit makes a film that never wraps fail instead of hang.
    for (int i = 0; i < 60 * 15 && wrapped < 2; ++i) {
        scene.Frames(1);
        if (film->videoFrameIndex != last) {
            ++seen[film->videoFrameIndex];
            if (film->videoFrameIndex == 0) {
                EXPECT_EQ(last, 47) << "frame 0 comes again after frame 47";
                EXPECT_EQ(film->videoMaterial->mainTexture, sheets[0]);
                ++wrapped;
            }
            if (film->videoFrameIndex == 16 || film->videoFrameIndex == 47) {
                EXPECT_EQ(film->videoMaterial->mainTexture, sheets[film->videoFrameIndex == 16 ? 1 : 2]);
            }
            last = film->videoFrameIndex;
        }
    }
    EXPECT_EQ(wrapped, 2);
    for (int f = 0; f < 48; ++f) EXPECT_GE(seen[f], 1) << f;
}

TEST(VideoBoard, HoldsItsSheetsOnlyWhileItsMenuShows) {
    MenuScene scene;
    Menu* menu = scene.MakeMenu();
    VideoMenuBoard* film = menu->AddVideoMenuBoard("Shooting3", "Shooting2", "Shooting1");
    const auto held = [&] {
        int n = 0;
        for (const TexturePtr& sheet : film->videoTextures) n += sheet != nullptr;
        return n;
    };
    menu->gameObject().SetActive(false);  // as the menus are built: away
    EXPECT_EQ(held(), 0) << "a hidden film holds no pictures";

    ASSERT_TRUE(scene.ShowAndWait(*menu));
    EXPECT_EQ(held(), 3);
    EXPECT_EQ(film->totalNumberOfFrames, 48);
    ASSERT_NE(film->videoMaterial, nullptr);
    EXPECT_EQ(film->videoMaterial->mainTexture, film->videoTextures[0]);
    scene.Seconds(2.0f);
    EXPECT_GE(film->videoFrameIndex, 16) << "the film plays on into its second sheet";

    menu->Hide();
    ASSERT_TRUE(scene.RunUntil([&] { return !menu->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(held(), 0);
    // The material outlives the sheets, so its own pointer has to be cleared as well.
    EXPECT_EQ(film->videoMaterial->mainTexture, nullptr);
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    EXPECT_EQ(held(), 3) << "shown again, it reads them again";
}

}  // namespace
}  // namespace fw::test
