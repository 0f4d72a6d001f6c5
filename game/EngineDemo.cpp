/*
 * Builds a small scene of twelve turning boards under one root and sums up its state in a line of
 * text. The director on the root waits a second, logs, then brings the root's scale to 2, which
 * spreads the boards as well since they are its children.
 */
#include "game/EngineDemo.h"

#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace fw::game {
namespace {

class Spinner : public Component {
public:
    // Scaling by the frame's time keeps the speed independent of the frame rate: 90 degrees per
    // second over a 0.02 s frame turns 1.8 degrees.
    void Update() override { transform().Rotate(math::kUp, degreesPerSecond * time().deltaTime); }
    float degreesPerSecond = 90.0f;  // turning speed about the vertical
};

class DemoDirector : public Component {
public:
    void Start() override { StartRoutine(Announce()); }
    Routine Announce() {
        co_await WaitSeconds(1.0f);
        Log::Message("demo: one second of game time has passed");
        engine().tweens().ScaleTo(transform(), Vector3(2.0f), {.duration = 0.5f, .ease = Ease::OutBack});
    }
};

}  // namespace

void BuildEngineDemo(Engine& engine) {
    CreationBatch batch(engine);
    GameObject* root = engine.CreateGameObject("DemoRange");
    root->AddComponent<DemoDirector>();
    for (int i = 0; i < 12; ++i) {
        GameObject* board = engine.CreateGameObject("Board " + std::to_string(i), &root->transform());
        // Four boards to a row: i / 4 is a whole-number division, so board 11 stands at x 6 in the
        // third row, z 16.
        board->transform().SetLocalPosition({float(i % 4) * 2.0f, 0.0f, 10.0f + float(i / 4) * 3.0f});
        board->AddComponent<Spinner>()->degreesPerSecond = 30.0f + float(i) * 10.0f;
    }
}

std::string DescribeEngineDemo(Engine& engine) {
    std::ostringstream out;
    // Relies on the names and the count in BuildEngineDemo; a missing object just leaves its part
    // out of the line.
    GameObject* board = engine.Find("DemoRange/Board 11");
    GameObject* root = engine.Find("DemoRange");
    out << "demo: " << engine.time().frameCount << " frames, " << engine.time().time << " s of game time, "
        << engine.objectCount() << " objects, " << engine.updateListSize() << " updated each frame";
    if (board) out << ", last board turned to " << board->transform().localEulerAngles().y << " degrees";
    if (root) out << ", range scale " << root->transform().localScale().x;
    return out.str();
}

}  // namespace fw::game
