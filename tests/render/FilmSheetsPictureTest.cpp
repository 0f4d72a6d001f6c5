// The films of the tutorial's first board as stored in assets/VideoTextures: every sheet is a square of
// 16 frames for the film board, each shows the bow with both fingertips on the phone's glass in a frame
// where the script has both fingers down, and the left-handed film is the mirror of the right-handed
// one. The film maker films the same frames every time it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "menus/VideoMenuBoard.h"
#include "platform/render/ImageFile.h"
#include "tools/film/FilmPicture.h"
#include "tools/film/FilmRecorder.h"
#include "tools/film/FilmScript.h"

namespace fw::film {
namespace {

struct Pixel {
    int r, g, b;
};

struct Sheet {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Pixel (x, y) of cell `cell`, y down.
    Pixel At(int cell, int x, int y) const {
        const int px = (cell % 4) * kFrameSize + x, py = (cell / 4) * kFrameSize + y;
        const uint8_t* p = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }
};

Sheet Load(const std::string& name) {
    Sheet s;
    EXPECT_TRUE(ReadPng(std::string(FW_ASSETS_DIR) + "/VideoTextures/" + name + ".png", s.rgba, s.width, s.height)) << name;
    return s;
}

bool IsSkin(const Pixel& p) { return std::abs(p.r - 0xE7) + std::abs(p.g - 0xB0) + std::abs(p.b - 0x8E) < 40; }
// The bow's riser and limbs: brown wood, darker than skin.
bool IsBowWood(const Pixel& p) { return p.r > p.g + 10 && p.g > p.b + 5 && p.r - p.b > 40 && p.r < 190; }

// Skin pixels within a few pixels of a fingertip.
int SkinAround(const Sheet& s, int cell, Vector2 tip) {
    int n = 0;
    for (int y = int(tip.y) - 5; y <= int(tip.y) + 5; ++y) {
        for (int x = int(tip.x) - 5; x <= int(tip.x) + 5; ++x) n += IsSkin(s.At(cell, x, y));
    }
    return n;
}

TEST(FilmSheets, EverySheetShowsTheBowAndBothFingertipsOnTheGlassMirroredForALeftHand) {
    float bowAt[2][kSheets] = {};  // where the bow's wood is across the screen, by hand and sheet
    for (const bool rightHanded : {true, false}) {
        for (int sheet = 0; sheet < kSheets; ++sheet) {
            const std::string name = SheetName(sheet, rightHanded);
            const Sheet s = Load(name);
            ASSERT_EQ(s.width, kSheetSize) << name;
            ASSERT_EQ(s.height, kSheetSize) << name;
            EXPECT_EQ(menus::VideoMenuBoard::FramesInSheet(s.width, s.height), kFramesPerSheet) << name;

            // The last frame of the sheet with both fingers down.
            int frame = -1;
            for (int f = sheet * kFramesPerSheet; f < (sheet + 1) * kFramesPerSheet; ++f) {
                const FilmMoment m = MomentAt(f, rightHanded);
                if (m.bow.down && m.string.down) frame = f;
            }
            ASSERT_GE(frame, 0) << name << " has a frame with both fingers on the glass";
            const int cell = CellOfFrame(frame);
            const FilmMoment m = MomentAt(frame, rightHanded);
            EXPECT_GT(SkinAround(s, cell, FrameOfFinger(m.bow)), 40) << name << " frame " << frame << ": bow fingertip";
            EXPECT_GT(SkinAround(s, cell, FrameOfFinger(m.string)), 40) << name << " frame " << frame << ": string fingertip";

            // The bow shows on the screen.
            int wood = 0;
            float sumX = 0.0f;
            for (int y = kScreenTop; y < kScreenTop + kScreenHeight; ++y) {
                for (int x = kScreenLeft; x < kScreenLeft + kScreenWidth; ++x) {
                    if (!IsBowWood(s.At(cell, x, y))) continue;
                    ++wood;
                    sumX += float(x - kScreenLeft);
                }
            }
            EXPECT_GT(wood, 300) << name << " frame " << frame << ": the bow";
            bowAt[rightHanded ? 0 : 1][sheet] = wood > 0 ? sumX / float(wood) / float(kScreenWidth) : 0.0f;
            // Outside the band the film board shows, the frame is plain ground.
            EXPECT_EQ(s.At(cell, 5, 5).r, s.At(cell, 250, 20).r) << name;
        }
    }
    // The left hand's bow is on the other side of the screen from the right hand's.
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        const float right = bowAt[0][sheet] - 0.5f, left = bowAt[1][sheet] - 0.5f;
        EXPECT_GT(std::abs(right), 0.05f) << "sheet " << sheet;
        EXPECT_GT(std::abs(left), 0.05f) << "sheet " << sheet;
        EXPECT_LT(right * left, 0.0f) << "sheet " << sheet << ": right " << bowAt[0][sheet] << ", left " << bowAt[1][sheet];
    }
}

TEST(FilmMaker, FilmsTheSameFramesEveryTime) {
    Film first, second;
    std::string error;
    constexpr int kFrames = 4;
    ASSERT_TRUE(RecordFilm(true, first, error, kFrames)) << error;
    ASSERT_TRUE(RecordFilm(true, second, error, kFrames)) << error;
    EXPECT_TRUE(first.sheets[0].rgba == second.sheets[0].rgba);
    // The filmed frames show the game: the phone's screen is not one flat colour.
    const std::vector<uint8_t>& rgba = first.sheets[0].rgba;
    auto at = [&](int x, int y) { return rgba[(size_t(y) * kSheetSize + size_t(x)) * 4 + 1]; };
    int changes = 0;
    for (int x = kScreenLeft + 1; x < kScreenLeft + kScreenWidth; ++x) changes += at(x, kFrameSize / 2) != at(x - 1, kFrameSize / 2);
    EXPECT_GT(changes, 40);
}

}  // namespace
}  // namespace fw::film
