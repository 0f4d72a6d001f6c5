/*
 * Handles what all joint records share; records with settings of their own call it first and then
 * add theirs.
 */
#include "targets/JointData.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace fw::targets {

void JointData::RestoreData(Joint& joint) const {
    // The record holds the object, not its rigid body, so the body is looked up anew on each
    // restore; without an object the joint gets null.
    GameObject* other = connectedBody.get();
    joint.SetConnectedBody(other ? other->GetComponent<Rigidbody>() : nullptr);
    joint.SetAxis(axis);
    joint.SetAnchor(anchor);
}

void JointData::Save(const Joint& joint) {
    Rigidbody* other = joint.connectedBody();
    connectedBody = other ? &other->gameObject() : nullptr;
    axis = joint.axis();
    anchor = joint.anchor();
}

void JointData::ReportWrongKind(const char* record, const Joint& joint) {
    Log::Error(std::string(record) + ": the joint on \"" + joint.gameObject().name() + "\" is of another kind");
}

Joint* JointData::Restore(GameObject& owner) const {
    Joint* joint = CreateJoint(owner);
    // RestoreData is virtual, so this also writes the derived record's settings.
    if (joint) RestoreData(*joint);
    return joint;
}

}  // namespace fw::targets
