#pragma once
// A small range that shows the renderer at work: hills of grass under a sky with haze, wooden animal
// boards on posts, a few trees, a spinning title, drifting sparks and the frame time on screen.

#include <functional>

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class Camera;
class Engine;
class GameObject;
class ScreenText;
class TextMesh;
}  // namespace fw

namespace fw::game {

struct DemoRange {
    Ref<Camera> camera;          // the player's view, tagged "MainCamera"
    Ref<GameObject> deerBoard;   // the board straight ahead of the camera
    Color deerPaint;             // the colour painted on its face
    Color sky;                   // the camera's background
    Ref<ScreenText> frameTime;   // top-left corner
    Ref<TextMesh> title;         // spinning above the boards
    Ref<GameObject> soundEmitter;  // circles the camera; the looping panning sound rides on it
};

// Builds the range in the persistent scene; lookInput gives the degrees to turn each frame.
// Needs a render system on the engine for the text and lighting to show.
DemoRange BuildDemoRange(Engine& engine, std::function<Vector2()> lookInput = {});
// The ground height of the range at (x, z).
float DemoGroundHeight(float x, float z);

}  // namespace fw::game
