/*
 * Keeps a stack of switched-off copies of one template and lends them out. New copies enter the
 * stack through Return, the same way as used ones, so switching off, reparenting and marking
 * happen in one place. Get pops from the top and makes a new batch when the stack is empty. The
 * isInPool_ flag on a copy's marker follows its place: set on entry, cleared on hand-out.
 */
#include "targets/ObjectPool.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "targets/PoolableObject.h"

namespace fw::targets {

void ObjectPool::Awake() { GrowPool(kNumToAllocate); }

void ObjectPool::GrowPool(int number) {
    if (number <= 0) return;
    Engine& e = engine();
    if (itemTemplate.empty() || !e.HasTemplate(itemTemplate)) {
        if (!reportedBroken_) {
            Log::Error("ObjectPool \"" + gameObject().name() + "\": " +
                       (itemTemplate.empty() ? std::string("no item template")
                                             : "no template \"" + itemTemplate + "\"") +
                       "; it cannot grow");
            reportedBroken_ = true;
        }
        return;
    }
    objects_.reserve(objects_.size() + size_t(number));
    for (int i = 0; i < number; ++i) {
        GameObject* copy = e.Instantiate(itemTemplate);
        if (!copy) return;  // the factory refused; Instantiate said why
        // The instance ID tells copies of the same template apart by name.
        copy->SetName(copy->name() + "_" + std::to_string(copy->GetInstanceID()));
        if (!copy->GetComponent<PoolableObject>()) {
            // Without a marker a copy could be returned twice and handed out twice.
            if (!warnedNoMarker_) {
                Log::Warning("ObjectPool \"" + gameObject().name() + "\": template \"" + itemTemplate +
                             "\" has no PoolableObject; adding one to each copy");
                warnedNoMarker_ = true;
            }
            copy->AddComponent<PoolableObject>();
        }
        ++created_;
        // A fresh marker has isInPool_ false, so Return does not take the new copy for a second
        // return.
        Return(copy);
    }
}

GameObject* ObjectPool::Get() {
    for (;;) {
        if (objects_.empty()) {
            const int before = created_;
            GrowPool(kNumToAllocate);
            // A batch that stopped after two copies still serves; only one that made none ends the
            // loop.
            if (created_ == before) return nullptr;
        }
        GameObject* obj = objects_.back().get();
        objects_.pop_back();
        // A copy destroyed (or stripped of its marker) behind the pool's back is forgotten.
        if (!obj || obj->isDestroyed()) continue;
        auto* marker = obj->GetComponent<PoolableObject>();
        if (!marker) continue;
        if (kAutoActive) obj->SetActive(true);
        marker->objectPool_ = this;
        marker->isInPool_ = false;
        obj->transform().SetParent(nullptr);
        return obj;
    }
}

void ObjectPool::Return(GameObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    auto* marker = obj->GetComponent<PoolableObject>();
    if (!marker) {
        Log::Warning("ObjectPool \"" + gameObject().name() + "\": \"" + obj->name() +
                     "\" is not a pooled object; not taken");
        return;
    }
    // Pushing a waiting copy again would put it on the stack twice, and two callers could then
    // hold the same object.
    if (marker->isInPool_) return;
    obj->SetActive(false);
    obj->transform().SetParent(&transform());
    marker->isInPool_ = true;
    objects_.emplace_back(obj);
}

}  // namespace fw::targets
