/*
 * Answers the touch question by asking the page around the game.
 */
#include "platform/sdl/TouchScreen.h"
#include "platform/web/WebPage.h"

namespace fw {

bool HasTouchScreen() { return fw_web_page_has_touch() != 0; }

}  // namespace fw
