#pragma once
// Engine-side state of one running routine: its owner, its stack of nested coroutines and the
// wait it is suspended on.

#include <coroutine>
#include <cstddef>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace fw {
class Component;

namespace detail {

struct RoutineRunner {
    static constexpr size_t kNestedRoutines = 4;  // room in the stack from the start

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
    // Back to a fresh runner that keeps its stack's memory, for the next routine.
    void Clear();
    ~RoutineRunner() { DestroyFrames(); }
};

}  // namespace detail
}  // namespace fw
