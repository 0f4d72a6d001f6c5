#pragma once
// The parts every menu object has, built below it (the menu component finds them when it wakes):
//
//   CameraPivot                  the tilt parallax (CenteredLookController)
//     Camera                     the menu camera: 3.44 units in front, looking back at the column,
//                                drawing only the menu layer over the game's view
//   MenuSlider                   rises 4.4 units into view; a kinematic rigid body
//     MenuSounds/{SlideIn, SlideOut, HitTop, HitBoard, FlapIn, FlapOut, Rotate}
//     LeftPole, RightPole        from above the view to far below it
//     MiddlePole                 stretched over the on/off and spinning boards; off without them

namespace fw {
class Engine;
class GameObject;
}  // namespace fw

namespace fw::game {

struct MenuLook;

inline constexpr float kMenuCameraDepth = 8.0f;  // over the bar (5), under the score texts and their fade (10)

// How the column comes into view: rising from below between two poles, or dropping from above on
// its middle pole alone (a menu whose shown offset is negative).
enum class MenuHanging { Rising, Dropping };

void BuildMenuParts(Engine& engine, GameObject& menu, const MenuLook& look, MenuHanging hanging = MenuHanging::Rising);

}  // namespace fw::game
