/*
 * Plays scripted fingers and keys through a real engine and compares, frame by frame, what a
 * component on a GameObject sees of them. A test queues its actions first, then steps the engine,
 * and reads the strings that the recorder has gathered. Update adds one string per step, so the
 * string at index n belongs to frame n + 1.
 */
#include "platform/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace fw {
namespace {

constexpr float kDt = 1.0f / 60.0f;

std::string PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    // Reached only by a value outside the listed phases; the switch has no default, so a compiler
    // can still warn about a phase left out.
    return "?";
}

// Writes down what the game would see of finger 0, in FixedUpdate and in Update.
class TouchRecorder : public Component {
public:
    void FixedUpdate() override { fixedSeen.push_back(Describe()); }
    void Update() override { seen.push_back(Describe()); }
    // Puts every touch of the frame in one string, as finger:phase@x,y with a space between
    // touches. Coordinates are cut to whole numbers, so 10.9 would read as 10. A frame without
    // touches or back key gives "-", which keeps quiet frames in the list.
    std::string Describe() const {
        const Input& in = engine().input();
        std::string out;
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch& t = in.GetTouch(i);
            if (!out.empty()) out += " ";
            out += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" +
                   std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y));
        }
        if (in.backKeyDown()) out += " back";
        return out.empty() ? "-" : out;
    }
    // The two lists need not be equally long: a step may run no physics step at all, or more than
    // one.
    std::vector<std::string> seen, fixedSeen;
};

class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() {
        // The engine takes ownership of the system; the fixture keeps a plain pointer, good for as
        // long as the engine lives.
        script = engine.AddSystem(std::make_unique<ScriptedInput>(engine.input()));
        recorder = engine.CreateGameObject("Recorder")->AddComponent<TouchRecorder>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kDt);
    }

    Engine engine;
    ScriptedInput* script = nullptr;
    TouchRecorder* recorder = nullptr;
};

TEST_F(ScriptedInputTest, WhatTheScriptSaysIsSeenFromTheFirstStepOfTheNextFrame) {
    script->FingerDown(0, {100, 200});
    EXPECT_EQ(engine.input().touchCount(), 0);  // nothing before the frame reads it
    engine.Step(1.0f / 30.0f);  // long enough for a physics step
    ASSERT_EQ(recorder->seen.size(), 1u);
    EXPECT_EQ(recorder->seen[0], "0:began@100,200");
    ASSERT_FALSE(recorder->fixedSeen.empty());  // physics steps run after the input is read
    EXPECT_EQ(recorder->fixedSeen[0], "0:began@100,200");

    script->FingerMove(0, {120, 210});
    Steps(1);
    // FingerUp takes no position, so the ended touch is expected where the finger last was, at
    // 120,210. The touch shows for that one frame and is gone in the next, hence two steps.
    script->FingerUp(0);
    Steps(2);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"0:began@100,200", "0:moved@120,210",
                                                         "0:ended@120,210", "-"}));
}

TEST_F(ScriptedInputTest, ScheduledTapDragAndBackKeyPlayOutFrameByFrame) {
    script->Tap(1, {5, 5});
    // Counted from before the first step, After(2) and At(3) both land in frame 3. The drag begins
    // there, takes two frames to cover the way, through 10,5 to 20,10, and lifts in frame 6, which
    // leaves two of the eight steps empty.
    script->After(2, [](ScriptedInput& s) { s.Drag(0, {0, 0}, {20, 10}, 2); });
    script->At(3, [](ScriptedInput& s) { s.TapKey(Key::Escape); });
    Steps(8);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{
                                  "1:began@5,5",         // frame 1
                                  "1:ended@5,5",         // frame 2
                                  "0:began@0,0 back",    // frame 3: the drag and the back key
                                  "0:moved@10,5",        // the back key reads pressed once
                                  "0:moved@20,10",
                                  "0:ended@20,10",
                                  "-",
                                  "-",
                              }));
    EXPECT_EQ(script->pendingActions(), 0u);
    EXPECT_FALSE(engine.input().backKeyHeld());
}

TEST_F(ScriptedInputTest, EveryFrameHookDrivesTheInputOfEachFrame) {
    script->EveryFrame([](Engine& e, ScriptedInput& s) {
        // The hook runs before Update in the same frame: what it does at frameCount 2 is in the
        // second string. In frame 3 it leaves the finger alone, so the touch turns stationary.
        if (e.time().frameCount == 2) s.FingerDown(4, {1, 2});
        if (e.time().frameCount == 3) s.SetAcceleration({0, -1, 0});
    });
    Steps(3);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"-", "4:began@1,2", "4:stationary@1,2"}));
    EXPECT_EQ(engine.input().acceleration(), Vector3(0, -1, 0));
}

}  // namespace
}  // namespace fw
