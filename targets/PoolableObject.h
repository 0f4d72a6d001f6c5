#pragma once
// The marker on every pooled copy: which pool last handed it out and whether it waits in a pool.

#include "platform/Component.h"
#include "platform/Object.h"

namespace fw::targets {

class ObjectPool;

class PoolableObject : public Component {
public:
    // The pool that last handed this copy out; null before its first hand-out or once that pool is gone.
    ObjectPool* objectPool() const { return objectPool_.get(); }
    // True while the copy waits inside a pool (switched off, under the pool's object).
    bool isInPool() const { return isInPool_; }

private:
    friend class ObjectPool;
    Ref<ObjectPool> objectPool_;
    bool isInPool_ = false;
};

}  // namespace fw::targets
