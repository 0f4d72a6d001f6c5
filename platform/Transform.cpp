/*
 * Stores each object's pose relative to its parent and works out the world matrix and rotation
 * when they are next read. Local setters mark the object and its descendants dirty; a world read
 * recomputes, bringing the ancestors up to date first. World setters convert into the parent's
 * space and end in the local setters. The tree itself is kept in the game objects' parent and
 * child links and the scenes' root lists, so changing parent moves ownership between those lists
 * as well as refreshing the pose.
 */
#include "platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace fw {

void Transform::MarkDirty() {
    // Holds because Recompute cleans the ancestors before the object itself, so a clean transform
    // never sits below a dirty one.
    if (dirty_) return;  // descendants are dirty already
    dirty_ = true;
    ++owner_->engine_->transformChanges_;
    for (auto& child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // Applied right to left: scale, rotation, translation. With scale 2, a quarter turn about z
    // and position (10, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0), then (10, 2, 0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (const GameObject* p = owner_->parent_) {
        world_ = p->transform_.localToWorldMatrix() * local;
        // Kept apart from the matrix, whose columns also carry scale; normalizing stops rounding
        // errors from building up down the tree.
        worldRotation_ = glm::normalize(p->transform_.rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
    ++version_;
}

uint64_t Transform::worldVersion() const {
    // Brings a pending change into the count first. Several changes between two reads raise the
    // version once, so compare versions for equality rather than counting changes.
    Recompute();
    return version_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

// Inverted anew on each call, so keep the result when converting many points. A zero scale on any
// axis leaves the matrix without an inverse.
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    const Matrix4& m = localToWorldMatrix();
    // Undoing the world rotation leaves the scale on the diagonal; any shear is dropped. Under a
    // parent scaled (2, 1, 1), an unscaled child turned 90 degrees about z reports (1, 2, 1).
    Quaternion inv = glm::inverse(rotation());
    // Scale along the own axes, with the sign of the local scale kept.
    Vector3 sx = inv * Vector3(m[0]), sy = inv * Vector3(m[1]), sz = inv * Vector3(m[2]);
    return {sx.x, sy.y, sz.z};
}

void Transform::SetPosition(const Vector3& p) {
    if (const GameObject* parent = owner_->parent_) {
        SetLocalPosition(parent->transform_.InverseTransformPoint(p));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& q) {
    if (const GameObject* parent = owner_->parent_) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(glm::inverse(parent->transform_.rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (math::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vector3& eulerDeg, Space space) {
    Quaternion q = math::Euler(eulerDeg);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angleDeg, Space space) {
    Quaternion q = math::AngleAxis(angleDeg, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angleDeg) {
    Quaternion q = math::AngleAxis(angleDeg, axis);
    // Turns the offset from the point: (3, 0, 0) turned 180 degrees about z around (1, 0, 0) has
    // offset (2, 0, 0), which becomes (-2, 0, 0), and lands at (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

// Uses the rotation alone, so unlike InverseTransformVector it ignores scale and keeps the length.
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

Vector3 Transform::TransformVector(const Vector3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vector3(localToWorldMatrix() * Vector4(v, 0.0f));
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0.0f));
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? &newParent->gameObject() : nullptr;
    if (np == owner_->parent_) return;
    for (GameObject* a = np; a; a = a->parent_) {
        if (a == owner_) return;  // no cycles
    }
    // Read before the parent changes, since afterwards these would be computed against the new
    // one.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    Engine& engine = owner_->engine();
    std::unique_ptr<GameObject> self = engine.TakeOwnership(*owner_);
    if (np) {
        owner_->parent_ = np;
        if (np->scene_ != owner_->scene_) owner_->SetSceneRecursive(np->scene_);
        np->children_.push_back(std::move(self));
    } else {
        owner_->parent_ = nullptr;
        Scene* scene = owner_->scene_ ? owner_->scene_ : &engine.persistentScene();
        owner_->SetSceneRecursive(scene);
        scene->roots_.push_back(std::move(self));
    }
    // Cleared so that MarkDirty cannot return early: the cached world values belong to the old
    // parent.
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = np ? np->transform_.lossyScale() : math::kOne;
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is near zero the world value is stored undivided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    owner_->UpdateActiveInHierarchy(np ? np->activeInHierarchy_ : true);
}

int Transform::childCount() const { return int(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_->children_[size_t(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_
                                       : (owner_->scene_ ? owner_->scene_->roots_ : owner_->children_);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == owner_) return int(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = owner_->parent_ ? &owner_->parent_->children_ : (owner_->scene_ ? &owner_->scene_->roots_ : nullptr);
    if (!list) return;
    int from = GetSiblingIndex();
    // The index counts after removal: moving A to 2 in A, B, C, D leaves B, C, D and then gives B,
    // C, A, D. The clamp keeps the insertion within the shortened list.
    int to = std::clamp(index, 0, int(list->size()) - 1);
    auto item = std::move((*list)[size_t(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
}

Transform* Transform::Find(std::string_view path) const {
    // Follows one name per level and takes the first match without going back: if two children are
    // named Arm and just the second has a Hand, "Arm/Hand" finds nothing. An empty path returns
    // this transform.
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : cur->owner_->children_) {
            if (!child->destroyPending_ && child->name_ == part) {
                next = &child->transform_;
                break;
            }
        }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() const {
    const GameObject* g = owner_;
    while (g->parent_) g = g->parent_;
    return const_cast<Transform*>(&g->transform_);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at the object itself, so a transform counts as a child of itself; deeper descendants
    // count too.
    for (const GameObject* g = owner_; g; g = g->parent_) {
        if (&g->transform_ == &ancestor) return true;
    }
    return false;
}

}  // namespace fw
