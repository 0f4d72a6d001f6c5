#include "tools/film/FilmPicture.h"

#include <algorithm>
#include <cstring>

#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"
#include "tools/art/Shapes.h"

namespace fw::film {

namespace {

constexpr Color kGround = Color::Hex(0xEFE2C6);       // the film's plain ground, a light parchment
constexpr Color kBody = Color::Hex(0x2E3036);         // the phone's case
constexpr Color kBodyEdge = Color::Hex(0x17181C);
constexpr Color kSkin = Color::Hex(0xE7B08E);
constexpr Color kSkinShade = Color::Hex(0xB9785A);
constexpr Color kNail = Color::Hex(0xF6D9CB);
constexpr Color kTouchRing = Color(1.0f, 1.0f, 1.0f, 0.55f);
constexpr float kFingerWidth = 17.0f;                 // pixels
constexpr int kBezel = 9;                             // case around the screen, pixels

std::vector<Vector2> RoundedRect(float left, float top, float right, float bottom, float r) {
    return art::RoundedBox({left, top}, {right, bottom}, r);
}

// The game's picture shrunk to the screen by averaging each block of samples.
std::vector<uint8_t> ShrinkToScreen(const std::vector<uint8_t>& game) {
    std::vector<uint8_t> screen(size_t(kScreenWidth) * kScreenHeight * 4, 0);
    if (game.size() != size_t(kGameWidth) * kGameHeight * 4) return screen;
    constexpr int n = kGameSupersample;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            int sum[3] = {0, 0, 0};
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    const uint8_t* p = &game[(size_t(y * n + j) * kGameWidth + size_t(x * n + i)) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            uint8_t* q = &screen[(size_t(y) * kScreenWidth + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = uint8_t((sum[c] + n * n / 2) / (n * n));
            q[3] = 255;
        }
    }
    return screen;
}

// A finger reaching up from below the phone to its tip; the nail faces the player.
void DrawFinger(art::Canvas& canvas, Vector2 tip, float lean, bool touching) {
    const Vector2 base = tip + Vector2(lean, float(kFrameSize) - tip.y + 30.0f);
    if (touching) canvas.FillEllipse(tip + Vector2(0.0f, -1.0f), {13.0f, 13.0f}, kTouchRing);
    canvas.Stroke({base, tip}, kFingerWidth + 3.0f, kSkinShade);
    canvas.Stroke({base, tip}, kFingerWidth, kSkin);
    // The nail, a little below the tip along the finger.
    const Vector2 along = glm::normalize(base - tip);
    const float angle = std::atan2(along.x, along.y) * -math::kRad2Deg;
    canvas.FillEllipse(tip + along * 7.0f, {5.0f, 6.5f}, kNail, angle);
}

}  // namespace

Vector2 FrameOfFinger(const FingerPose& finger) {
    return {float(kScreenLeft) + finger.at.x * float(kScreenWidth),
            float(kScreenTop) + (1.0f - finger.at.y) * float(kScreenHeight)};
}

art::Picture FilmFrame(const std::vector<uint8_t>& game, const FilmMoment& moment, bool rightHanded) {
    const float left = float(kScreenLeft), top = float(kScreenTop);
    const float right = left + float(kScreenWidth), bottom = top + float(kScreenHeight);

    // The ground and the phone's case, with a camera dot at the end away from the bow hand.
    art::Canvas back(kFrameSize, kFrameSize);
    back.Clear(kGround);
    back.FillPolygon(RoundedRect(left - kBezel - 2, top - kBezel + 1, right + kBezel + 2, bottom + kBezel + 3, 15.0f),
                     art::WithAlpha(kBodyEdge, 0.35f));  // its shadow
    back.FillPolygon(RoundedRect(left - kBezel - 1, top - kBezel - 1, right + kBezel + 1, bottom + kBezel + 1, 14.0f), kBodyEdge);
    back.FillPolygon(RoundedRect(left - kBezel, top - kBezel, right + kBezel, bottom + kBezel, 13.0f), kBody);
    const float cameraX = rightHanded ? right + kBezel * 0.5f : left - kBezel * 0.5f;
    back.FillEllipse({cameraX, (top + bottom) * 0.5f}, {2.0f, 2.0f}, kBodyEdge);
    std::vector<uint8_t> rgba = back.Resolve();

    // The game's picture on the glass.
    const std::vector<uint8_t> screen = ShrinkToScreen(game);
    for (int y = 0; y < kScreenHeight; ++y) {
        std::memcpy(&rgba[(size_t(kScreenTop + y) * kFrameSize + size_t(kScreenLeft)) * 4],
                    &screen[size_t(y) * kScreenWidth * 4], size_t(kScreenWidth) * 4);
    }

    // The fingers over it; the bow finger leans in from its own side, the string finger from the other.
    art::Canvas front(kFrameSize, kFrameSize);
    front.Blit(rgba);
    const float side = rightHanded ? 1.0f : -1.0f;
    if (moment.bow.down) DrawFinger(front, FrameOfFinger(moment.bow), -22.0f * side, true);
    if (moment.string.down) DrawFinger(front, FrameOfFinger(moment.string), 26.0f * side, true);
    return {kFrameSize, kFrameSize, front.Resolve()};
}

art::Picture EmptySheet() {
    art::Picture sheet{kSheetSize, kSheetSize, std::vector<uint8_t>(size_t(kSheetSize) * kSheetSize * 4, 0)};
    return sheet;
}

void PlaceInSheet(art::Picture& sheet, const art::Picture& frame, int cell) {
    const int x0 = (cell % 4) * kFrameSize, y0 = (cell / 4) * kFrameSize;
    for (int y = 0; y < kFrameSize; ++y) {
        std::memcpy(&sheet.rgba[(size_t(y0 + y) * size_t(sheet.width) + size_t(x0)) * 4],
                    &frame.rgba[size_t(y) * kFrameSize * 4], size_t(kFrameSize) * 4);
    }
}

}  // namespace fw::film
