#pragma once
// The settings of a joint, kept while the joint itself is gone. Each kind of joint has its own record.

#include "platform/Math.h"
#include "platform/Object.h"

namespace fw {
class GameObject;
class Joint;
}  // namespace fw

namespace fw::targets {

class JointData {
public:
    virtual ~JointData() = default;

    Ref<GameObject> connectedBody;  // the object whose rigid body the joint holds on to
    Vector3 axis{1, 0, 0};
    Vector3 anchor{0, 0, 0};

    // Adds a new joint of the record's kind to owner.
    virtual Joint* CreateJoint(GameObject& owner) const = 0;
    // Writes the record onto a joint: the common part first, the connected body found on its object.
    virtual void RestoreData(Joint& joint) const;
    // Copies a live joint's settings: the common part first.
    virtual void Save(const Joint& joint);
    // CreateJoint, then RestoreData.
    Joint* Restore(GameObject& owner) const;

protected:
    // The joint as the record's own kind, or null with a message naming the record.
    template <typename J, typename From>
    static J* As(From& joint, const char* record) {
        auto* j = dynamic_cast<J*>(&joint);
        if (!j) ReportWrongKind(record, joint);
        return j;
    }
    static void ReportWrongKind(const char* record, const Joint& joint);
};

}  // namespace fw::targets
