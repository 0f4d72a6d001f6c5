// Multicast events: order, detaching during a raise, subscriptions outliving their event.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/Event.h"

namespace fw {
namespace {

TEST(EventTest, ListenersRunInAttachOrderAndRaiseWithNoneIsHarmless) {
    Event<int> e;
    // Nobody is attached yet, so this value must leave no trace in the list checked below.
    e.Raise(1);
    std::vector<int> seen;
    e.Attach([&](int v) { seen.push_back(v); });
    e.Attach([&](int v) { seen.push_back(v * 10); });
    e.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
}

TEST(EventTest, DetachingSelfOrAnotherDuringRaise) {
    Event<> e;
    std::vector<int> seen;
    // The first listener captures both ids by reference, because neither has its value yet when
    // the closure is made. Both are set before the raise.
    ListenerId second = 0;
    ListenerId first = e.Attach([&] {
        seen.push_back(1);
        e.Detach(first);   // itself
        e.Detach(second);  // one not yet called
    });
    second = e.Attach([&] { seen.push_back(2); });
    e.Attach([&] { seen.push_back(3); });
    e.Raise();
    // The third listener still runs: removing two entries ahead of it must not make the running
    // raise skip it.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    seen.clear();
    e.Raise();
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(EventTest, AttachedDuringRaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    e.Attach([&] { e.Attach([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    // The listener attached by the first raise runs now, while the one this raise attaches waits
    // in turn, so the count is 1 and not 2.
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, ListenersAttachedDuringARaiseLeaveTheRunningOneWhole) {
    Event<> e;
    std::array<int, 16> big{};  // a closure too big to sit inside the std::function
    big[15] = 7;
    std::vector<int> seen;
    e.Attach([&, big] {
        for (int i = 0; i < 10; ++i) e.Attach([&] { seen.push_back(2); });  // more than the room kept
        const ListenerId gone = e.Attach([&] { seen.push_back(3); });
        e.Detach(gone);  // attached and detached in one raise: never called
        seen.push_back(big[15]);
    });
    e.Raise();
    EXPECT_EQ(seen, (std::vector<int>{7}));
    // The outer listener and the ten that stayed; the one detached at once is not counted.
    EXPECT_EQ(e.listenerCount(), 11u);
    seen.clear();
    e.Raise();
    // The outer listener has attached ten more by now, but these wait for a third raise.
    EXPECT_EQ(seen, (std::vector<int>{7, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST(EventTest, NestedRaiseAndDetachAllInsideARaise) {
    Event<int> e;
    std::vector<int> seen;
    e.Attach([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) e.Raise(1);
    });
    e.Attach([&](int depth) {
        seen.push_back(10 + depth);
        if (depth == 0) e.DetachAll();
    });
    e.Raise(0);
    // The first listener notes 0 and raises again, which gives 1 and 11 before the outer raise
    // goes on to the second listener with 10.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, SubscriptionDetachesOnDestructionAndSurvivesTheEvent) {
    int calls = 0;
    Subscription kept;
    {
        auto e = std::make_unique<Event<>>();
        {
            Subscription s = e->Subscribe([&] { ++calls; });
            e->Raise();
        }
        e->Raise();
        EXPECT_EQ(calls, 1);
        kept = e->Subscribe([&] { ++calls; });
        EXPECT_TRUE(kept.attached());
    }
    // The subscription has outlived its event here and must notice that without touching the freed
    // memory.
    EXPECT_FALSE(kept.attached());
    kept.Reset();  // the event is gone: nothing to detach from, nothing to crash
}

TEST(EventTest, ListenerMayDestroyTheEventsOwner) {
    struct Owner {
        Event<> changed;
    };
    auto owner = std::make_unique<Owner>();
    int after = 0;
    // This frees the event while its raise is still running. The raise has to keep its listeners
    // alive by itself, or the second one could not be called.
    owner->changed.Attach([&] { owner.reset(); });
    owner->changed.Attach([&] { ++after; });
    owner->changed.Raise();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace fw
