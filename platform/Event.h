#pragma once
// Multicast listener lists. Listeners run in attach order; one detached while the event is raised
// (itself or another) is not called after that; one attached while it is raised waits for the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

using ListenerId = uint64_t;

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Detach(ListenerId id) = 0;
};
}  // namespace detail

// Detaches its listener when destroyed or reset; harmless after the event is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, ListenerId id) : core_(std::move(core)), id_(id) {}
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            core_ = std::move(o.core_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto c = core_.lock()) c->Detach(id_);
        }
        id_ = 0;
        core_.reset();
    }
    bool attached() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCore> core_;
    ListenerId id_ = 0;
};

// Keeps several subscriptions; a component holds one and so detaches everything when destroyed.
class Subscriptions {
public:
    void Add(Subscription s) { list_.push_back(std::move(s)); }
    void Clear() { list_.clear(); }
    Subscriptions& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }

private:
    std::vector<Subscription> list_;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id to detach with.
    ListenerId Attach(Listener fn) {
        ListenerId id = core_->nextId++;
        (core_->depth > 0 ? core_->joining : core_->listeners).push_back({id, std::move(fn)});
        return id;
    }
    // Attach and get a handle that detaches on destruction.
    [[nodiscard]] Subscription Subscribe(Listener fn) { return Subscription(core_, Attach(std::move(fn))); }
    void Detach(ListenerId id) { core_->Detach(id); }
    // Room for that many listeners, for an event that gathers them in play.
    void Reserve(size_t listeners) { core_->listeners.reserve(listeners); }
    void DetachAll() {
        for (auto& l : core_->listeners) l.id = 0;
        for (auto& l : core_->joining) l.id = 0;
        core_->dirty = true;
        core_->Compact();
    }

    // Raising with no listener does nothing.
    void Raise(Args... args) {
        auto core = core_;  // keeps the list alive if the owner is destroyed by a listener
        core->depth++;
        size_t count = core->listeners.size();
        for (size_t i = 0; i < count; ++i) {
            // Called in place: while raised, the list neither grows (new listeners join after) nor shrinks.
            if (core->listeners[i].id != 0) core->listeners[i].fn(args...);
        }
        core->depth--;
        core->Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t listenerCount() const {
        size_t n = 0;
        for (auto& l : core_->listeners) n += l.id != 0;
        for (auto& l : core_->joining) n += l.id != 0;
        return n;
    }
    bool empty() const { return listenerCount() == 0; }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    // Room for a few listeners from the start, so that the first ones attached in play (a shot's chase
    // camera, the arrows stuck in a board) allocate nothing.
    static constexpr size_t kReservedListeners = 4;
    struct Core : detail::EventCore {
        std::vector<Entry> listeners;
        std::vector<Entry> joining;  // attached while raised; appended when the outermost raise ends
        ListenerId nextId = 1;
        int depth = 0;
        bool dirty = false;
        Core() { listeners.reserve(kReservedListeners); }
        void Detach(ListenerId id) override {
            for (auto* list : {&listeners, &joining}) {
                for (auto& l : *list) {
                    if (l.id == id) {
                        l.id = 0;
                        dirty = true;
                        break;
                    }
                }
            }
            Compact();
        }
        void Compact() {
            if (depth > 0) return;
            if (dirty) std::erase_if(listeners, [](const Entry& e) { return e.id == 0; });
            dirty = false;
            for (Entry& e : joining) {
                if (e.id != 0) listeners.push_back(std::move(e));
            }
            joining.clear();
        }
    };
    std::shared_ptr<Core> core_;
};

}  // namespace fw
