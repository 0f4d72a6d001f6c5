/*
 * Drives the coroutines that components own. Engine::StartRoutine gives a coroutine a runner and
 * resumes it at once; after that RunRoutines resumes it whenever its wait is over. An awaited
 * routine is pushed on its runner's stack and popped when it ends, so the handle on top is the one
 * to resume. Stopping a routine marks its runner killed, and RunRoutines later moves ended runners
 * to a spare list for reuse.
 */
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RoutineRunner.h"

namespace fw {
namespace detail {

void SetWait(RoutineRunner* runner, Wait wait) {
    if (runner) runner->wait = std::move(wait);
}

double CurrentGameTime() { return Engine::Current() ? Engine::Current()->time().time : 0.0; }
double CurrentRealTime() { return Engine::Current() ? Engine::Current()->time().unscaledTime : 0.0; }
int64_t CurrentFrame() { return Engine::Current() ? Engine::Current()->time().frameCount : 0; }

void PushRoutine(RoutineRunner* runner, std::coroutine_handle<> inner) {
    if (runner) runner->stack.push_back(inner);
}

// Called from the inner routine's final suspend point, where its frame may be destroyed. With
// fewer than two handles nothing happens, so the root is not popped here; Resume notices its end
// instead.
void PopRoutine(RoutineRunner* runner) {
    if (!runner || runner->stack.size() < 2) return;
    runner->stack.back().destroy();
    runner->stack.pop_back();
}

void RoutineRunner::Resume() {
    if (killed || finished || stack.empty()) return;
    // Cleared before resuming, because the coroutine sets its next wait from inside resume().
    wait = Wait{};
    running = true;
    stack.back().resume();
    running = false;
    if (stack.size() == 1 && stack.front().done()) finished = true;
    // A routine that was killed while executing still needed its frames, so they are destroyed
    // here, after resume() has returned.
    if (killed || finished) DestroyFrames();
}

bool RoutineRunner::Ready() const {
    switch (wait.kind) {
        case WaitKind::None: return true;
        case WaitKind::Seconds: return CurrentGameTime() >= wait.until;
        case WaitKind::RealSeconds: return CurrentRealTime() >= wait.until;
        case WaitKind::Frames: return CurrentFrame() >= wait.frame;
        case WaitKind::Until: return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineRunner::Clear() {
    DestroyFrames();
    id = 0;
    owner.reset();
    wait = Wait{};
    running = killed = finished = false;
}

void RoutineRunner::DestroyFrames() {
    // Innermost first: each frame's locals may refer to the frames below.
    while (!stack.empty()) {
        stack.back().destroy();
        stack.pop_back();
    }
}

}  // namespace detail

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy() || owner.destroyPending_) {
        Log::Error("Routine not started: \"" + owner.gameObject().name() + "\" is inactive");
        return 0;
    }
    auto handle = routine.Release();
    if (!handle) return 0;
    std::unique_ptr<detail::RoutineRunner> runner = TakeSpareRunner();
    runner->id = nextRoutineId_++;
    runner->owner = Ref<Component>(&owner);
    handle.promise().runner = runner.get();
    runner->stack.push_back(handle);
    detail::RoutineRunner* raw = runner.get();
    routines_.push_back(std::move(runner));
    RoutineId id = raw->id;
    raw->Resume();  // runs at once up to its first wait
    return id;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& r : routines_) {
        if (r->id != id) continue;
        r->killed = true;
        // A running routine's frames are in use, possibly by this very call; Resume destroys them
        // once control is back.
        if (!r->running) r->DestroyFrames();
    }
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_) {
        if (r->owner.get() != &owner || r->killed) continue;
        r->killed = true;
        if (!r->running) r->DestroyFrames();
    }
}

void Engine::RunRoutines() {
    // Routines started during this pass land beyond count. StartRoutine has already run them to
    // their first wait, so their next turn is in the next pass.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        // The runner's address holds even if a resumed routine starts another and routines_
        // reallocates; a reference to the vector element would not.
        detail::RoutineRunner* r = routines_[i].get();
        if (r->killed || r->finished) continue;
        if (!r->owner) {
            r->killed = true;
            r->DestroyFrames();
            continue;
        }
        if (r->Ready()) r->Resume();
    }
    // Ended runners keep their memory for the next routines.
    size_t kept = 0;
    for (auto& r : routines_) {
        if ((r->killed || r->finished) && !r->running) {
            r->Clear();
            spareRunners_.push_back(std::move(r));
        } else {
            // Survivors slide down in order. With no gap yet this moves an element onto itself,
            // which unique_ptr allows.
            routines_[kept++] = std::move(r);
        }
    }
    routines_.resize(kept);
}

std::unique_ptr<detail::RoutineRunner> Engine::TakeSpareRunner() {
    if (spareRunners_.empty()) {
        // More routines at once than ever before: the lists grow with the runners made.
        ++runnersMade_;
        routines_.reserve(runnersMade_);
        spareRunners_.reserve(runnersMade_);
        auto runner = std::make_unique<detail::RoutineRunner>();
        runner->stack.reserve(detail::RoutineRunner::kNestedRoutines);
        return runner;
    }
    std::unique_ptr<detail::RoutineRunner> runner = std::move(spareRunners_.back());
    spareRunners_.pop_back();
    return runner;
}

void Engine::MakeSpareRunners(size_t count) {
    for (size_t i = 0; i < count; ++i) spareRunners_.push_back(TakeSpareRunner());
}

}  // namespace fw
