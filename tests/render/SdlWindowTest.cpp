// The window for a person to look at: where the only video driver draws where nobody looks, it
// says there is no display instead of running invisibly.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace fw {
namespace {

TEST(SdlWindowTest, AWindowThatMustBeSeenFindsNoDisplayOnTheOffscreenDriver) {
    ASSERT_STREQ(SDL_getenv("SDL_VIDEODRIVER"), "offscreen") << "the tests draw offscreen";
    LogCapture log;
    SdlWindow window;
    EXPECT_FALSE(window.Open({.width = 320, .height = 200, .vsync = false, .mustBeSeen = true}));
    EXPECT_TRUE(window.noDisplay());
    EXPECT_FALSE(window.isOpen());
    EXPECT_TRUE(log.lines().empty()) << "the caller says it, in one line";
    // Pictures need no display: the same driver serves them.
    EXPECT_TRUE(window.Open({.width = 320, .height = 200, .vsync = false}));
    EXPECT_FALSE(window.noDisplay());
}

}  // namespace
}  // namespace fw
