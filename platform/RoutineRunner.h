#pragma once
// Engine-side state of one running routine: its owner, its stack of nested coroutines and the
// wait it is suspended on.

#include <coroutine>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace fw {
class Component;

namespace detail {

struct RoutineRunner {
    RoutineId id = 0;
    Ref<Component> owner;
    std::vector<std::coroutine_handle<>> stack;  // root first; the top one is resumed
    Wait wait;
    bool running = false;  // inside resume()
    bool killed = false;
    bool finished = false;

    // Runs the top coroutine until it waits again or the root ends.
    void Resume();
    bool Ready() const;
    void DestroyFrames();
    ~RoutineRunner() { DestroyFrames(); }
};

}  // namespace detail
}  // namespace fw
