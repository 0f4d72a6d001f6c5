// The tutorial's messages speak of the way the player aims: fingers and tilting, the mouse and keys,
// or dragging the view.
#include <gtest/gtest.h>

#include <string>

#include "GameScene.h"
#include "menus/TutorialMenu.h"

namespace fw::test {
namespace {

using menus::TutorialMenu;

TEST(TutorialMenuWording, EachWayOfAimingReadsItsOwnWordsWhereTheTextSpeaksOfIt) {
    GameScene scene;
    struct Case {
        bool mouse;
        bool tilt;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {false, true, "YouTookDownTheFirstTarget", "YouTookDownTheFirstTarget"},
        {true, true, "YouTookDownTheFirstTarget", "YouTookDownTheFirstTarget_Mouse"},
        {false, false, "YouTookDownTheFirstTarget", "YouTookDownTheFirstTarget_Finger"},
        {true, false, "TiltTheDeviceUpAndToTheRight", "TiltTheDeviceUpAndToTheRight_Mouse"},
        {false, false, "HowToShoot", "HowToShoot"},  // a second finger draws either way
        {true, true, "HowToShoot", "HowToShoot_Mouse"},
        {true, false, "YouHitIt!", "YouHitIt!"},     // nothing about the hands
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.mouse ? ", mouse" : ", touch") + (c.tilt ? ", tilt" : ", finger"));
        scene.gui().useEditorControls = c.mouse;
        scene.config().SetIsTiltControl(c.tilt);
        EXPECT_EQ(TutorialMenu::TextKeyFor(c.key), c.shown);
        EXPECT_TRUE(core::TranslationManager::Instance().HasText(TutorialMenu::TextKeyFor(c.key)));
    }
}

}  // namespace
}  // namespace fw::test
