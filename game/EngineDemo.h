#pragma once
// A small scene that exercises the engine: spinning boards, a routine and a tween.

#include <string>

namespace fw {
class Engine;
}

namespace fw::game {

void BuildEngineDemo(Engine& engine);
// A line telling what the demo did so far.
std::string DescribeEngineDemo(Engine& engine);

}  // namespace fw::game
