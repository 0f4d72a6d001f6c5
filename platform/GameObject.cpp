/*
 * Keeps a scene node's name, tag, activation and ownership in step with the engine. Changes of
 * activation run down the subtree and switch components on or off, while a newly attached
 * component is either activated at once or queued in the engine's open batch. Hooks can run in the
 * middle of these walks, so the loops go by index and re-read the state they depend on.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace fw {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    // Room for a few children from the start: an arrow that sticks in an object becomes its child.
    children_.reserve(kChildrenRoom);
}

GameObject::~GameObject() {
    // Children first, then components, in reverse order of creation.
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    // The object already carries the new name, so the old one has to be passed along. An object
    // being destroyed is out of the lookups and must not be filed again.
    if (!destroyPending_) engine_->IndexRename(*this, old, tag_);
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (!destroyPending_) engine_->IndexRename(*this, name_, old);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk here: a child whose own flag is off stays off, and nothing
    // below it is visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        // Index loops: a hook may add components or children.
        for (size_t i = 0; i < components_.size(); ++i) {
            // A hook may have switched this object off again; going on would activate components
            // of an inactive object.
            if (!activeInHierarchy_) return;
            engine_->ActivateComponent(components_[i].get());
        }
        for (size_t i = 0; i < children_.size(); ++i) {
            if (!activeInHierarchy_) return;
            children_[i]->UpdateActiveInHierarchy(true);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            engine_->DeactivateComponent(c);
            engine_->StopRoutinesOf(*c);
        }
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint32_t hooks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->hooks_ = hooks;
    components_.push_back(std::move(c));
    // While a batch is open the component is already owned and can be found, but its activation is
    // put off.
    if (!engine_->batches_.empty()) {
        raw->batchPending_ = true;
        engine_->batches_.back().push_back(raw);
        return;
    }
    if (activeInHierarchy_ && !destroyPending_) engine_->ActivateComponent(raw);
}

}  // namespace fw
