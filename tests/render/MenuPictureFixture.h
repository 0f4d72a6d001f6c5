#pragma once
// The duel's picture fixture with the checks a menu's picture needs: a board's planed face with its
// text in ink, an icon in ink, counted in boxes around where they project.

#include <functional>

#include "DuelPictureFixture.h"
#include "game/ArtPalette.h"
#include "menus/Menu.h"
#include "menus/MenuBoard.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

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
};

}  // namespace fw::testing
