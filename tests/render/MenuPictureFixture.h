#pragma once
// The duel's picture fixture with the checks a menu's picture needs: a board's planed face with its
// text in ink, an icon in ink, counted in boxes around where they project.

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "DuelPictureFixture.h"
#include "game/ArtPalette.h"
#include "menus/Menu.h"
#include "menus/MenuBoard.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

namespace fw::testing {

class MenuPictureFixture : public DuelPictureFixture {
protected:
    static constexpr Color kFace = Color::Hex(0xE4C597);  // the planed wood of a board's face

    Vector3 ScreenOf(const menus::Menu& menu, const Transform& t) const {
        return menu.menuCamera()->WorldToScreenPoint(t.position());
    }
    // Pixels in a box around a screen point that pass the test.
    int Count(const Vector3& at, int halfWidth, int halfHeight, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = int(at.y) - halfHeight; y <= int(at.y) + halfHeight; ++y) {
            for (int x = int(at.x) - halfWidth; x <= int(at.x) + halfWidth; ++x) n += test(At(x, y)) ? 1 : 0;
        }
        return n;
    }
    static bool IsInk(const Rgb& p) { return Distance(p, game::palette::kInk) < 110; }
    static bool IsFace(const Rgb& p) { return Distance(p, kFace) < 110; }
    // A board's panel shows as planed wood with ink on it around its text.
    void ExpectBoardWithText(const menus::Menu& menu, const menus::MenuBoard& board, const char* what) {
        const Vector3 panel = ScreenOf(menu, board.boardGO()->transform());
        EXPECT_GT(Count(panel, 60, 12, IsFace), 400) << what << ": the face is planed wood";
        const TextMesh* text = board.text();
        ASSERT_NE(text, nullptr) << what;
        const Vector3 label = ScreenOf(menu, text->transform());
        EXPECT_GT(Count(label, 50, 10, IsInk), 40) << what << ": its text is painted in ink";
    }
    // Nothing of a menu over the sides of the view: down these columns (every third row) fewer than one
    // point in fifty changed clearly from the picture drawn without the menu.
    void ExpectSidesUnchanged(const std::vector<uint8_t>& withoutMenu, std::initializer_list<int> columns) const {
        int changed = 0, n = 0;
        for (int y = 0; y < height; y += 3) {
            for (int x : columns) {
                const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
                changed += std::abs(withoutMenu[i] - rgba[i]) + std::abs(withoutMenu[i + 1] - rgba[i + 1]) +
                               std::abs(withoutMenu[i + 2] - rgba[i + 2]) > 60;
                ++n;
            }
        }
        EXPECT_LT(changed, n / 50) << "of " << n << " points at the sides";
    }
    // The picture shows on an image board the right way round: a grid of points across its quad match
    // the texture (the quad faces the menu camera, so its u runs along its local -x).
    void ExpectPictureShows(const menus::Menu& menu, const menus::MenuBoard& board, const Texture& picture,
                            const char* what) {
        const Transform* image = board.boardGO()->transform().Find("Image");
        ASSERT_NE(image, nullptr) << what;
        // Once drawn, a picture from a file keeps its pixels only in the driver: read the file again.
        TexturePtr file;
        if (picture.pixels().empty()) file = LoadTexture(std::string(FW_ASSETS_DIR) + "/" + picture.name + ".png");
        const Texture& texels = file ? *file : picture;
        int matching = 0;
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                const float u = 0.1f + 0.2f * float(i), v = 0.1f + 0.2f * float(j);
                const Vector3 at = menu.menuCamera()->WorldToScreenPoint(image->TransformPoint({0.5f - u, v - 0.5f, 0.0f}));
                const Color texel = texels.GetPixel(int(u * float(texels.width())), int(v * float(texels.height())));
                matching += Distance(At(int(at.x), int(at.y)), texel) < 90;
            }
        }
        EXPECT_GE(matching, 20) << what << ": of 25 points of the picture";
    }
};

}  // namespace fw::testing
