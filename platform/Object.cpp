#include "platform/Object.h"

#include <vector>

namespace fw {
namespace {

struct HandleTable {
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    std::vector<Entry> entries;
    std::vector<uint32_t> free;
    int nextInstanceId = 1;
};

// The one table for the whole process, so handles stay safe across engine restarts in tests.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    instanceId_ = t.nextInstanceId++;
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = uint32_t(t.entries.size());
        t.entries.push_back({});
    }
    auto& e = t.entries[slot_];
    e.object = this;
    generation_ = ++e.generation;
}

Object::~Object() {
    auto& t = Table();
    auto& e = t.entries[slot_];
    e.object = nullptr;
    ++e.generation;  // every handle to this object now misses
    t.free.push_back(slot_);
}

Object* detail::ResolveHandle(uint32_t slot, uint32_t generation) {
    auto& t = Table();
    if (slot >= t.entries.size()) return nullptr;
    auto& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

}  // namespace fw
