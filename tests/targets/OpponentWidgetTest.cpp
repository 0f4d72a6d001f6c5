// The portrait's faces and the arrow camera's picture; the character's event relay and head turn.
#include "targets/OpponentWidget.h"

#include <gtest/gtest.h>

#include "TargetScene.h"
#include "platform/CharacterAnimator.h"
#include "platform/render/Material.h"
#include "targets/AnimatorWrapper.h"

namespace fw::targets::test {
namespace {

using Face = OpponentWidget::FaceExpression;

// Tests change the widget and then read the material's texture, scale and offset, which decide the
// part of the sheet that is seen.
class OpponentWidgetTest : public TargetScene {
protected:
    OpponentWidgetTest() { widget = MakePortrait(engine); }
    Material& mat() { return *widget->material(); }
    OpponentWidget* widget = nullptr;
};

TEST_F(OpponentWidgetTest, EachFaceMovesTheWindowToItsCell) {
    // The cells lie 119 texels apart on a sheet 1024 wide, so face f starts at f * 119 / 1024.
    // Face 4, for example, starts at 476 / 1024.
    const float expected[] = {0.0f, 119.0f / 1024, 238.0f / 1024, 357.0f / 1024,
                              476.0f / 1024, 595.0f / 1024, 714.0f / 1024};
    // The table holds seven offsets, so the last face may not have a value above 6 unless the
    // table grows too.
    for (int f = 0; f <= int(Face::ANGRY_1); ++f) {
        widget->Show(Face(f));
        EXPECT_NEAR(mat().mainTextureOffset.x, expected[f], 1e-6f);
        EXPECT_FLOAT_EQ(mat().mainTextureOffset.y, 0.078125f);
    }
}

TEST_F(OpponentWidgetTest, AFaceAskedForDuringTheArrowPictureShowsWhenThePictureEnds) {
    auto sheet = std::make_shared<Texture>(8, 8);
    widget->opponentTexture = sheet;
    auto picture = std::make_shared<Texture>(4, 4);
    widget->SetArrowCameraTexture(picture);
    EXPECT_EQ(mat().mainTexture, picture);
    EXPECT_EQ(mat().mainTextureScale, Vector2(1, 1));
    // The arrow picture fills the whole window with scale 1 and offset 0. A face asked for now is
    // only remembered, as moving the window would cut into the picture.
    widget->Show(Face::GLOAT);
    EXPECT_EQ(mat().mainTextureOffset, Vector2(0, 0));  // nothing changes on screen
    widget->SetArrowCameraTexture(nullptr);
    EXPECT_EQ(mat().mainTexture, sheet);
    EXPECT_EQ(mat().mainTextureScale, OpponentWidget::kCellSize);
    EXPECT_NEAR(mat().mainTextureOffset.x, 476.0f / 1024, 1e-6f);
}

TEST_F(OpponentWidgetTest, TheOpponentsSheetIsLoadedByItsNameAndAMissingOneKeepsThePicture) {
    fw::test::TempFolder assets;
    // The sheet must be in the assets folder before the opponent is set, because it is looked up
    // at that moment.
    UseFaceSheetOf(engine, assets.path(), core::Level::Fitzroy);
    widget->Show(Face::OWN_MISS1);
    widget->SetOpponent(core::Level::Fitzroy);
    ASSERT_TRUE(widget->opponentTexture);
    EXPECT_EQ(widget->opponentTexture->name, "Opponents/Fitzroy/boardFaces");
    EXPECT_EQ(mat().mainTexture, widget->opponentTexture);
    EXPECT_EQ(mat().mainTextureScale, OpponentWidget::kCellSize);
    // The face chosen before the sheet arrived stays chosen: 3 * 119 = 357.
    EXPECT_NEAR(mat().mainTextureOffset.x, 357.0f / 1024, 1e-6f);
    LogCapture log;
    // Only Fitzroy's sheet was provided, so this lookup fails. The widget warns and goes on with
    // the sheet it has.
    widget->SetOpponent(core::Level::Albert);
    EXPECT_EQ(log.Count(LogLevel::Warning, "OpponentWidget: no face sheet \"Opponents/Albert/boardFaces\""), 1);
    EXPECT_EQ(widget->opponentTexture->name, "Opponents/Fitzroy/boardFaces");
}

class AnimatorWrapperTest : public TargetScene {
protected:
    AnimatorWrapperTest() {
        GameObject* figure = engine.CreateGameObject("Figure");
        animator = figure->AddComponent<CharacterAnimator>();
        wrapper = figure->AddComponent<AnimatorWrapper>();
    }
    CharacterAnimator* animator = nullptr;
    AnimatorWrapper* wrapper = nullptr;
};

TEST_F(AnimatorWrapperTest, AnimationEventsReachTheirCallbacks) {
    std::vector<std::string> calls;
    // Each callback keeps its own copy of the name pointer, since the parameter is gone by the
    // time the event fires. The list is shared by reference.
    auto rec = [&](const char* n) { return [&calls, n] { calls.push_back(n); }; };
    animator->FireEvent("ShowMenu");  // no receivers yet: nothing happens
    wrapper->SetCallbacks(rec("grab"), rec("pull"), rec("loaded"), rec("menu"), rec("bite"));
    for (const char* e : {"OnGrabArrowFromQuiver", "OnPulledUpArrow", "OnArrowLoaded", "ShowMenu", "PlaySoundbite",
                          "Unknown"}) {
        animator->FireEvent(e);
    }
    // The menu event fired before the callbacks were set is not kept for later, so "menu" appears
    // once. The unknown event adds nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"grab", "pull", "loaded", "menu", "bite"}));
}

TEST_F(AnimatorWrapperTest, TheHeadTurnsToTheTargetAndFadesOutStillLookingAtItsLastPoint) {
    AnimalFlipBoardTarget* board = MakeBoard("Target_Boar", {0, 0, 10});
    Step();
    wrapper->SetArrowTarget(board);
    // Shortly after the target is set the weight must be partway up, which shows that the head
    // turns gradually instead of snapping.
    StepSeconds(0.05f);
    EXPECT_GT(wrapper->weight(), 0.2f);
    EXPECT_LT(wrapper->weight(), 0.8f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(wrapper->weight(), 1.0f);
    EXPECT_FLOAT_EQ(animator->lookAtBodyWeight, 0.2f);
    EXPECT_LT(math::Distance(animator->lookAtPosition, board->GetTargetPoint()), 1e-3f);
    // The point is noted before the target is cleared. During the fade the head must still face
    // it, or it would swing elsewhere while the weight is above zero.
    const Vector3 last = board->GetTargetPoint();
    wrapper->SetArrowTarget(nullptr);
    Step(3);
    EXPECT_GT(wrapper->weight(), 0.0f);
    EXPECT_LT(math::Distance(animator->lookAtPosition, last), 1e-3f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(wrapper->weight(), 0.0f);
    EXPECT_FLOAT_EQ(animator->lookAtWeight, 0.0f);
}

}  // namespace
}  // namespace fw::targets::test
