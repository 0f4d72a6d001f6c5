// A menu's light swings with the menu camera's parallax pivot, three times as far, in the same sense.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuScene.h"
#include "menus/MainMenu.h"
#include "menus/MenuLight.h"
#include "platform/GameObject.h"

namespace fw::test {
namespace {

TEST(MenuLight, TurnsThreeTimesAsFarAsTheCameraPivotEitherWay) {
    MenuScene scene;
    auto* menu = scene.MakeMenu<menus::MainMenu>();
    Transform* light = menu->transform().Find("MenuLight");
    Transform* pivot = menu->transform().Find("CameraPivot");
    ASSERT_NE(light, nullptr);
    ASSERT_NE(pivot, nullptr);
    const struct {
        float pivotYaw, lightYaw;  // degrees, as read (0 to 360)
    } cases[] = {{0.0f, 0.0f}, {10.0f, 30.0f}, {350.0f, 330.0f}, {100.0f, 300.0f}, {180.0f, 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pivotYaw);
        pivot->SetLocalRotation(math::AngleAxis(c.pivotYaw, math::kUp));
        scene.Frames(1);
        const float yaw = light->localEulerAngles().y;
        EXPECT_NEAR(std::remainder(yaw - c.lightYaw, 360.0f), 0.0f, 0.1f) << yaw;
    }
}

}  // namespace
}  // namespace fw::test
