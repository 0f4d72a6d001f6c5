#pragma once
// Base of everything a handle can point at, and the handle itself: a slot plus a generation,
// so a handle to a destroyed object reads as empty instead of dangling.

#include <cstdint>
#include <type_traits>

namespace fw {

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never reused.
    int GetInstanceID() const { return instanceId_; }
    uint32_t handleSlot() const { return slot_; }
    uint32_t handleGeneration() const { return generation_; }

protected:
    Object();

private:
    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

namespace detail {
// The object living in a slot with that generation, or null.
Object* ResolveHandle(uint32_t slot, uint32_t generation);
}  // namespace detail

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit like a pointer
        if (p) {
            const Object* o = static_cast<const Object*>(p);
            slot_ = o->handleSlot();
            generation_ = o->handleGeneration();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::ResolveHandle(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace fw
