// A spinning board turns on the middle pole without end and shows the face that looks at the player.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "menus/SpinningMenuBoard.h"
#include "platform/render/TextMesh.h"

namespace fw::test {
namespace {

using menus::Menu;

// Checks which of the board's two faces is active at set yaws, and then that the board, once its
// menu is shown, turns by itself.
TEST(SpinningBoard, TurnsSeventyDegreesASecondShowingTheFaceThatLooksAtThePlayer) {
    MenuScene scene;
    Menu* menu = scene.MakeMenu();
    menus::SpinningMenuBoard* board = menu->AddSpinningMenuBoard("Loading", Menu::IconType::None);
    EXPECT_EQ(board->offTextGO->GetComponent<TextMesh>()->text, board->text()->text) << "both faces read the same";
    struct Case {
        float yaw;
        bool front, back;
    };
    // At exactly 90, -90 or 270 degrees the board is edge-on and neither face is active.
    const Case cases[] = {{0, true, false}, {89, true, false}, {90, false, false}, {91, false, true},
                          {180, false, true}, {-90, false, false}, {-89, true, false}, {270, false, false}};
    for (const Case& c : cases) {
        board->SetYaw(c.yaw);
        EXPECT_EQ(board->onTextGO->activeSelf(), c.front) << c.yaw;
        EXPECT_EQ(board->offTextGO->activeSelf(), c.back) << c.yaw;
    }
    board->SetYaw(0.0f);
    ASSERT_TRUE(scene.ShowAndWait(*menu));
    const float before = board->yaw();
    scene.Seconds(1.0f);
    // The board may already have turned while the menu came up, so the turn is measured from
    // `before`; DeltaAngle keeps it right across a full circle.
    EXPECT_NEAR(math::DeltaAngle(before, board->yaw()), 70.0f, 1.5f);
}

}  // namespace
}  // namespace fw::test
