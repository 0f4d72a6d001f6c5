#pragma once
// The menus' board templates, each a board of its kind with its parts, on the menu layer:
//
//   "Menus/StaticBoard_Small" / "_Medium" / "_Large"   Panel, Text; iron clamps on both poles
//   "Menus/StaticImageBoard"                           Panel/Image (the picture it is handed)
//   "Menus/ImageBoard"                                 Panel, ImageScreen (a picture by name)
//   "Menus/VideoBoard"                                 Panel, VideoScreen (a flip-book film)
//   "Menus/CommandBoard"                               Panel, Text (hangs on a hinge system)
//   "Menus/HingeSystem"                                PoleHinge (knuckles on the pole)/PanelHinge (straps)
//   "Menus/OnOffBoard", "Menus/SpinningBoard"          Panel, Text, OffText (the back face)
//   "Menus/OnOffBoardTopHinge"                         a ring around the middle pole
//   "Menus/Icons/<Name>Icon"                           a quad showing "Menus/Icons/<Name>Icon.png"
//
// An icon whose picture is missing is reported once, and its boards go without it.

namespace fw {
class Engine;
}

namespace fw::game {

class MenuLookCache;

void RegisterMenuBoardTemplates(Engine& engine);

}  // namespace fw::game
