#pragma once
// Copies of one template made in batches, handed out switched on and taken back switched off, so
// that things that come and go all stage long (score texts, chase cameras, sound emitters) are
// never built or destroyed during play. Every copy carries a PoolableObject.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw {
class GameObject;
}

namespace fw::targets {

class ObjectPool : public Component {
public:
    static constexpr int kNumToAllocate = 5;  // copies made per batch
    static constexpr bool kAutoActive = true;  // a copy handed out is switched on

    ObjectPool() = default;
    explicit ObjectPool(std::string templatePath) : itemTemplate(std::move(templatePath)) {}

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;  // makes the first batch

    // ---- operations ---------------------------------------------------------------------------
    // Makes number copies and keeps them switched off under this object.
    void GrowPool(int number);
    // A copy, switched on and without parent; the pool grows when empty. Null only when no copy
    // can be made (no or unknown template).
    GameObject* Get();
    // Takes a copy back (also one that another pool handed out); a second return is ignored.
    void Return(GameObject* obj);
    // Copies waiting in the pool.
    int availableCount() const { return int(objects_.size()); }
    // Copies this pool has made.
    int createdCount() const { return created_; }

    std::string itemTemplate;  // resource path of the template; set by the scene before Awake

private:
    std::vector<Ref<GameObject>> objects_;  // waiting copies, last returned on top
    int created_ = 0;
    bool warnedNoMarker_ = false;
    bool reportedBroken_ = false;  // the missing template is reported once, not on every Get
};

}  // namespace fw::targets
