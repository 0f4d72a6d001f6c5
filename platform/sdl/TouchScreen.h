#pragma once
// Whether the device has a touch screen, asked once before the game decides between touch and mouse
// controls: SDL's touch devices natively (SdlTouchScreen.cpp); in the browser, whether the page takes
// touches (platform/web/WebTouchScreen.cpp), since SDL there learns of a touch screen only at its
// first touch.

namespace fw {

bool HasTouchScreen();

}  // namespace fw
