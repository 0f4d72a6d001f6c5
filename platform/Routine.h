#pragma once
// Routines: C++20 coroutines owned by a component and resumed once per frame, after Update.
// Write them as member functions taking their arguments by value:
//     Routine FadeIn(float seconds) { co_await WaitSeconds(seconds); ... }
// A routine may co_await another Routine; the caller goes on when the inner one ends.
// GCC 12 can destroy a temporary in a co_await operand twice: give WaitUntil predicates only trivial
// captures (this, plain values), or loop on NextFrame() while a shared flag is unset.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/RoutineFramePool.h"

namespace fw {

using RoutineId = uint64_t;

namespace detail {
struct RoutineRunner;

enum class WaitKind { None, Seconds, RealSeconds, Frames, Until };
struct Wait {
    WaitKind kind = WaitKind::None;
    double until = 0;    // game or real time to reach
    int64_t frame = 0;   // frame count to reach
    std::function<bool()> predicate;
};
// The wait the running routine is asked to suspend on.
void SetWait(RoutineRunner* runner, Wait wait);
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineRunner* runner = nullptr;
        std::coroutine_handle<> continuation;  // the routine awaiting this one

        // Frames come from the routine frame pool: starting a routine in play allocates nothing.
        static void* operator new(std::size_t bytes) { return RoutineFramePool::Shared().Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            RoutineFramePool::Shared().Release(frame, bytes);
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

// ---- what a routine can wait for ------------------------------------------------------------------
// Constructors rather than aggregates, so WaitSeconds(1.0f) also builds with clang 14 (the fuzz build),
// which lacks parenthesised aggregate initialisation.
struct WaitSeconds {  // game (scaled) time
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitSecondsRealtime {  // unscaled time
    explicit WaitSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitFrames {
    explicit WaitFrames(int n) : frames(n) {}
    int frames;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

namespace detail {
double CurrentGameTime();
double CurrentRealTime();
int64_t CurrentFrame();
// Registers the inner routine on the runner's stack.
void PushRoutine(RoutineRunner* runner, std::coroutine_handle<> inner);
void PopRoutine(RoutineRunner* runner);

template <typename W>
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        SetWait(h.promise().runner, std::move(wait));
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline auto operator co_await(WaitSeconds w) {
    return detail::WaitAwaiter<WaitSeconds>{{detail::WaitKind::Seconds, detail::CurrentGameTime() + w.seconds, 0, {}}};
}
inline auto operator co_await(WaitSecondsRealtime w) {
    return detail::WaitAwaiter<WaitSecondsRealtime>{
        {detail::WaitKind::RealSeconds, detail::CurrentRealTime() + w.seconds, 0, {}}};
}
inline auto operator co_await(NextFrame) {
    return detail::WaitAwaiter<NextFrame>{{detail::WaitKind::Frames, 0, detail::CurrentFrame() + 1, {}}};
}
inline auto operator co_await(WaitFrames w) {
    return detail::WaitAwaiter<WaitFrames>{{detail::WaitKind::Frames, 0, detail::CurrentFrame() + w.frames, {}}};
}
inline auto operator co_await(WaitUntil w) {
    return detail::WaitAwaiter<WaitUntil>{{detail::WaitKind::Until, 0, 0, std::move(w.predicate)}};
}

template <typename P>
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<P> caller) noexcept {
    auto& p = handle_.promise();
    p.runner = caller.promise().runner;
    p.continuation = caller;
    detail::PushRoutine(p.runner, handle_);
    return std::exchange(handle_, {});  // the runner owns the inner frame from here
}

inline std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        auto next = p.continuation;
        detail::PopRoutine(p.runner);  // destroys the inner frame
        return next;
    }
    return std::noop_coroutine();
}

}  // namespace fw
