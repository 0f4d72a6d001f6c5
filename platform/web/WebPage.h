#pragma once
// The page around the game (fletchwin_page.js): what the C++ side asks of it.

extern "C" {
// The game runs: hides the loading text and arms the first-touch handler (audio, motion permission,
// full screen).
void fw_web_page_ready();
// The game's loop has ended with this exit status: the page says so.
void fw_web_page_ended(int status);
// One frame of the game has run (the page counts them: Module.framesRun).
void fw_web_page_frame();
// Copies the saves folder to IndexedDB; a copy asked for while one runs follows it.
void fw_web_page_persist();
// Whether the page can be touched (a phone, a tablet, a touch screen).
int fw_web_page_has_touch();
// Degrees the picture is turned from the device's natural orientation (0, 90, 180 or 270).
int fw_web_page_screen_angle();
}
