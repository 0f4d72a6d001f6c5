/*
 * Copies four rigid-body settings into a record and writes them back, to an existing body or to
 * one newly added.
 */
#include "targets/RigidbodyData.h"

#include "platform/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace fw::targets {

// Velocities are not kept, so the record cannot resume the body's motion.
void RigidbodyData::Save(const Rigidbody& body) {
    mass = body.mass();
    drag = body.drag();
    angularDrag = body.angularDrag();
    isKinematic = body.isKinematic();
}

void RigidbodyData::RestoreData(Rigidbody& body) const {
    body.SetMass(mass);
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    body.SetIsKinematic(isKinematic);
}

Rigidbody* RigidbodyData::Restore(GameObject& owner) const {
    auto* body = owner.AddComponent<Rigidbody>();
    RestoreData(*body);
    return body;
}

}  // namespace fw::targets
