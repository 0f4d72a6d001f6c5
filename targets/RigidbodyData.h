#pragma once
// The settings of a rigid body, kept while the body itself is gone.

namespace fw {
class GameObject;
class Rigidbody;
}  // namespace fw

namespace fw::targets {

class RigidbodyData {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool isKinematic = false;

    void Save(const Rigidbody& body);
    void RestoreData(Rigidbody& body) const;
    // Adds a rigid body with these settings to owner and returns it.
    Rigidbody* Restore(GameObject& owner) const;
};

}  // namespace fw::targets
