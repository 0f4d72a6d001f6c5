#pragma once
// Position, rotation and scale of a GameObject relative to its parent; the world pose is derived
// and cached until this transform or an ancestor changes.

#include <string_view>

#include "platform/Math.h"

namespace fw {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // ---- local pose ---------------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    // ---- world pose ---------------------------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }

    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }
    // Turns the transform so that +z points along f (and +y as near the world up as possible).
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f, math::kUp)); }
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = math::kUp);
    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);

    // ---- conversions --------------------------------------------------------------------------
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    // ---- hierarchy ----------------------------------------------------------------------------
    Transform* parent() const;
    // With worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child by name, inactive ones included; "a/b" walks down.
    Transform* Find(std::string_view path) const;
    Transform* root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform's world pose; lets caches (physics, render) skip
    // unchanged objects.
    uint64_t worldVersion() const;

private:
    friend class GameObject;
    void MarkDirty();
    void Recompute() const;

    GameObject* owner_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 1;
};

}  // namespace fw
