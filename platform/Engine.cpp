/*
 * Runs the game world one frame at a time and owns the scenes, which own the objects. Creation
 * puts components into batches; when the outermost batch ends, they awaken, join the phase lists
 * and queue for Start. Step then drives these lists in a fixed order: fixed steps, Update,
 * routines, delayed calls, tweens, LateUpdate, rendering. Destruction and scene changes are only
 * queued when asked for and are carried out at the end of Step, so game hooks can request them at
 * any point of the frame.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/RoutineRunner.h"

namespace fw {
namespace {
Engine* gCurrent = nullptr;  // the running engine; one at a time
constexpr size_t kSpareRunners = 16;  // routines that may run at once before starting one allocates
constexpr size_t kQueuedItems = 64;
}  // namespace

Engine* Engine::Current() { return gCurrent; }

Engine::Engine() {
    // Remembering the engine that was current lets the destructor put it back. Engines must
    // therefore be destroyed in the reverse order of their making.
    previous_ = gCurrent;
    gCurrent = this;
    auto persistent = std::make_unique<Scene>(*this, "Persistent");
    // Lookups skip scenes that are not loaded, and no builder runs for this one to set the flag.
    // It must stay at the front of scenes_: parentless objects default to it, and unload requests
    // for it are refused.
    persistent->loaded_ = true;
    scenes_.push_back(std::move(persistent));
    MakeSpareRunners(kSpareRunners);
    // Lists that come and go in play keep room for a busy frame.
    startQueue_.reserve(kQueuedItems);
    startsDraining_.reserve(kQueuedItems);
    invokes_.reserve(kQueuedItems);
    pendingObjects_.reserve(kQueuedItems);
    pendingComponents_.reserve(kQueuedItems);
}

Engine::~Engine() {
    // Tear down without running game hooks: routines, timers and lists first, then the objects.
    for (auto& r : routines_) r->DestroyFrames();
    // Every routine's frames are gone before the first runner is freed, so whatever a frame
    // destroys on its way out still finds the whole list in place.
    routines_.clear();
    invokes_.clear();
    tweens_.Clear();
    for (auto& p : phases_) p.clear();
    startQueue_.clear();
    shuttingDown_ = true;
    while (scenes_.size() > 1) scenes_.pop_back();
    // Later scenes have already gone, newest first, so the persistent one outlives them. The
    // systems go after all objects, which can still reach them while being destroyed.
    scenes_.clear();
    systems_.clear();
    gCurrent = previous_;
}

// A negative scale becomes 0, which pauses game time. The argument order matters: std::max returns
// its first argument when the comparison fails, so NaN becomes 0 as well.
void Engine::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

// ---- objects ------------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* g = owned.get();
    ++objectCount_;
    if (parent) {
        GameObject& p = parent->gameObject();
        g->parent_ = &p;
        g->scene_ = p.scene_;
        // A child starts with its parent's scene and active state, so one made under an inactive
        // object is inactive from the start.
        g->activeInHierarchy_ = p.activeInHierarchy_;
        p.children_.push_back(std::move(owned));
    } else {
        // While a scene is being built, parentless objects land in it; otherwise they go to the
        // persistent scene.
        Scene* scene = sceneForNew_ ? sceneForNew_ : scenes_.front().get();
        g->scene_ = scene;
        g->activeInHierarchy_ = true;
        scene->roots_.push_back(std::move(owned));
    }
    IndexAdd(*g);
    return g;
}

// Moves the owning pointer out before erasing its slot, so the object is still alive when the list
// is whole again and the caller decides when it dies. Null if the object is not in its parent's or
// scene's list.
std::unique_ptr<GameObject> Engine::TakeOwnership(GameObject& g) {
    auto& list = g.parent_ ? g.parent_->children_ : g.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &g) {
            auto owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::RegisterTemplate(std::string path, TemplateFactory factory) {
    templates_[std::move(path)] = std::move(factory);
}

bool Engine::HasTemplate(std::string_view path) const { return templates_.count(std::string(path)) != 0; }

GameObject* Engine::Instantiate(std::string_view templatePath, Transform* parent) {
    auto it = templates_.find(std::string(templatePath));
    if (it == templates_.end()) {
        Log::Error("Template not found: \"" + std::string(templatePath) + "\"");
        return nullptr;
    }
    // Holds back Awake until the object has its template path and parent and the systems have seen
    // it.
    CreationBatch batch(*this);
    GameObject* g = it->second(*this);
    if (!g) return nullptr;
    g->templatePath_ = std::string(templatePath);
    if (parent) g->transform().SetParent(parent, false);
    for (auto& s : systems_) s->ObjectMade(*this, *g);
    return g;
}

GameObject* Engine::Instantiate(std::string_view templatePath, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    // This outer batch swallows the one opened by the inner call. Without it, Awake would run
    // before the position and rotation were set.
    CreationBatch batch(*this);
    GameObject* g = Instantiate(templatePath, parent);
    if (g) g->transform().SetPositionAndRotation(position, rotation);
    return g;
}

// Builds anew from the template the original came from; changes made to the original since then
// are not carried over.
GameObject* Engine::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (original.templatePath_.empty()) {
        Log::Error("Cannot copy \"" + original.name() + "\": it was not built from a template");
        return nullptr;
    }
    return Instantiate(original.templatePath_, position, rotation, parent);
}

// Only marks and queues. The object stays live until ProcessDestroys, so one destroyed in Update
// still gets its LateUpdate in that frame.
void Engine::Destroy(GameObject* g) {
    if (!g || g->destroyPending_) return;
    MarkDestroyed(*g);
    pendingObjects_.emplace_back(g);
}

void Engine::MarkDestroyed(GameObject& g) {
    g.destroyPending_ = true;
    IndexRemove(g);
    for (auto& c : g.components_) c->destroyPending_ = true;
    for (auto& ch : g.children_) {
        // A child already pending had its whole subtree marked and unindexed when it was
        // destroyed.
        if (!ch->destroyPending_) MarkDestroyed(*ch);
    }
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyPending_) return;
    c->destroyPending_ = true;
    pendingComponents_.emplace_back(c);
}

void Engine::DeactivateSubtree(GameObject& g) {
    if (!g.activeInHierarchy_) return;
    // Cleared before any OnDisable runs, so a component that a hook adds or enables here is turned
    // away by ActivateComponent.
    g.activeInHierarchy_ = false;
    // Walks by index because OnDisable may add components or children, which would invalidate
    // iterators.
    for (size_t i = 0; i < g.components_.size(); ++i) DeactivateComponent(g.components_[i].get());
    for (size_t i = 0; i < g.children_.size(); ++i) DeactivateSubtree(*g.children_[i]);
}

void Engine::DestroyNow(GameObject& g) {
    Ref<GameObject> self(&g);
    DeactivateSubtree(g);
    // OnDestroy on every awoken component, parents before children.
    std::vector<Ref<Component>> comps;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        // Weak references, gathered before the first OnDestroy runs, fix the order and let the
        // loop below skip a component that has gone meanwhile.
        for (auto& c : o.components_) comps.emplace_back(c.get());
        for (auto& ch : o.children_) collect(*ch);
    };
    collect(g);
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        StopRoutinesOf(*c);
        CancelInvokesOf(*c);
        if (c->awoken_) c->OnDestroy();
    }
    if (!self) return;
    std::function<void(GameObject&)> count = [&](GameObject& o) {
        // Destroying the root frees its children with it, so the whole subtree is counted off
        // while it can still be walked.
        --objectCount_;
        for (auto& ch : o.children_) count(*ch);
    };
    count(g);
    auto owned = TakeOwnership(g);
    owned.reset();
}

void Engine::DestroyComponentNow(Component& c) {
    Ref<Component> self(&c);
    DeactivateComponent(&c);
    StopRoutinesOf(c);
    CancelInvokesOf(c);
    if (c.awoken_ && self) c.OnDestroy();
    if (!self) return;
    auto& list = c.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
}

void Engine::ProcessDestroys() {
    // Repeats until both lists stay empty, since OnDisable and OnDestroy may destroy more; those
    // go in this frame too. Each list is moved out first so that new requests do not disturb the
    // loop over it.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto comps = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& ref : comps) {
            if (Component* c = ref.get()) DestroyComponentNow(*c);
        }
        auto objs = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& ref : objs) {
            if (GameObject* g = ref.get()) DestroyNow(*g);
        }
    }
}

// ---- component lifecycle ------------------------------------------------------------------------

void Engine::ActivateComponent(Component* c) {
    // A component in an open batch is left for EndBatch, which clears batchPending_ and calls this
    // again.
    if (c->batchPending_ || c->destroyPending_ || c->live_) return;
    GameObject& g = *c->gameObject_;
    if (!g.activeInHierarchy_) return;
    if (!c->awoken_) {
        // Set before the call so that a nested activation cannot run Awake twice. Awake runs once,
        // even for a disabled component, as long as its object is active.
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component, already made it live by a nested activation, or
        // deactivated its object.
        if (c->destroyPending_ || c->live_ || !g.activeInHierarchy_) return;
    }
    if (!c->enabled_) return;
    // The component is live and registered before OnEnable runs, so disabling itself in there goes
    // through DeactivateComponent and undoes everything.
    c->live_ = true;
    RegisterPhases(c);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.emplace_back(c);
    }
    c->OnEnable();
}

void Engine::DeactivateComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    UnregisterPhases(c);
    c->OnDisable();
}

void Engine::RegisterPhases(Component* c) {
    for (int p = 0; p < 3; ++p) {
        // Bit p of hooks_ stands for phase p: a value of 5 (binary 101) joins the fixed and late
        // lists but not the update list. A slot of 0 or more means it is already registered.
        if (!(c->hooks_ & (1u << p)) || c->phaseSlot_[p] >= 0) continue;
        c->phaseSlot_[p] = int32_t(phases_[p].size());
        phases_[p].push_back(c);
    }
}

void Engine::UnregisterPhases(Component* c) {
    for (int p = 0; p < 3; ++p) {
        int32_t slot = c->phaseSlot_[p];
        if (slot < 0) continue;
        // Leaves a hole instead of erasing: a RunPhase in progress walks this list by index, and
        // the other components' stored slots must stay right.
        phases_[p][size_t(slot)] = nullptr;
        ++phaseHoles_[p];
        c->phaseSlot_[p] = -1;
    }
}

void Engine::CompactPhase(Phase phase) {
    // Moving entries during a run would make it skip or repeat components, so the holes wait until
    // the outermost run has ended.
    if (phaseHoles_[phase] == 0 || phaseRunning_[phase] > 0) return;
    auto& list = phases_[phase];
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (Component* c = list[i]) {
            // Order is kept and each slot follows its component: [A, null, C] becomes [A, C], and
            // C's slot goes from 2 to 1.
            c->phaseSlot_[phase] = int32_t(out);
            list[out++] = c;
        }
    }
    list.resize(out);
    phaseHoles_[phase] = 0;
}

void Engine::RunPhase(Phase phase) {
    auto& list = phases_[phase];
    ++phaseRunning_[phase];
    const size_t count = list.size();  // components enabled during the phase wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Skips holes and components whose Start is still due. One first enabled during Update is
        // already in the late list, but gets no LateUpdate until a later DrainStarts has started
        // it.
        if (!c || !c->started_) continue;
        switch (phase) {
            case kFixed: c->FixedUpdate(); break;
            case kUpdate: c->Update(); break;
            case kLate: c->LateUpdate(); break;
        }
    }
    --phaseRunning_[phase];
    CompactPhase(phase);
}

void Engine::DrainStarts() {
    // Start may enable further components; they land in startQueue_ and are started by the next
    // round of this same drain.
    while (!startQueue_.empty()) {
        startsDraining_.swap(startQueue_);
        for (auto& ref : startsDraining_) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            // One disabled before its turn loses its place; ActivateComponent queues it again when
            // it is next enabled.
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        startsDraining_.clear();
    }
}

size_t Engine::updateListSize() const { return phases_[kUpdate].size() - phaseHoles_[kUpdate]; }

void Engine::BeginBatch() { batches_.emplace_back(); }

void Engine::EndBatch() {
    if (batches_.empty()) return;
    auto batch = std::move(batches_.back());
    // Popped before anything awakens, so a batch opened inside an Awake is an outermost one and
    // awakens its components at its own end.
    batches_.pop_back();
    if (!batches_.empty()) {
        // Nested: the outer batch awakens them with its own.
        auto& outer = batches_.back();
        outer.insert(outer.end(), batch.begin(), batch.end());
        return;
    }
    std::vector<Ref<Component>> refs;
    refs.reserve(batch.size());
    for (Component* c : batch) refs.emplace_back(c);
    // Stable, so equal orders keep the sequence in the batch: orders 5, 1, 5 run as 1, then the
    // first 5, then the second.
    std::stable_sort(refs.begin(), refs.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a.get()->creationOrder() < b.get()->creationOrder();
    });
    // All flags are cleared before the first Awake, so that hook can activate any other component
    // of the batch. The loop's later call for it then returns early.
    for (auto& r : refs) r.get()->batchPending_ = false;
    for (auto& r : refs) {
        if (Component* c = r.get()) ActivateComponent(c);
    }
}

// ---- lookups ------------------------------------------------------------------------------------

void Engine::IndexAdd(GameObject& g) {
    auto add = [&g](NameIndex& map, const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) it = map.emplace(key, std::vector<GameObject*>()).first;
        it->second.push_back(&g);
    };
    add(byName_, g.name_);
    add(byTag_, g.tag_);
}

void Engine::IndexRemove(GameObject& g) {
    auto drop = [&g](auto& map, const std::string& key) {
        auto it = map.find(key);
        if (it == map.end()) return;
        // The lists hold raw pointers, so an object must leave them before it is freed;
        // MarkDestroyed sees to that.
        std::erase(it->second, &g);
        if (it->second.empty()) map.erase(it);
    };
    drop(byName_, g.name_);
    drop(byTag_, g.tag_);
}

void Engine::IndexRename(GameObject& g, const std::string& oldName, const std::string& oldTag) {
    // An emptied entry stays: a name or tag given back and forth in play (the chase camera's
    // "MainCamera") finds its entry and its list's memory again.
    auto drop = [&g](auto& map, const std::string& key) {
        auto it = map.find(key);
        if (it != map.end()) std::erase(it->second, &g);
    };
    drop(byName_, oldName);
    drop(byTag_, oldTag);
    IndexAdd(g);
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    // Without a slash, substr takes the whole name. For "Door/Handle", slash is 4: each active
    // "Door" is tried, at whatever depth it sits, and "Handle" is looked up beneath it.
    auto it = byName_.find(nameOrPath.substr(0, slash));
    if (it == byName_.end()) return nullptr;
    GameObject* best = nullptr;
    for (GameObject* g : it->second) {
        if (!g->activeInHierarchy_ || !g->scene_ || !g->scene_->loaded_) continue;
        if (slash != std::string_view::npos) {
            Transform* t = g->transform().Find(nameOrPath.substr(slash + 1));
            if (!t || !t->gameObject().activeInHierarchy_) continue;
            g = &t->gameObject();
        }
        // With a path, it is the object at its end whose id competes, not the one at its start.
        // The lowest id wins whatever the list order, which renaming changes.
        if (!best || g->GetInstanceID() < best->GetInstanceID()) best = g;
    }
    return best;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    GameObject* first = nullptr;
    for (GameObject* g : it->second) {
        if (!g->activeInHierarchy_ || !g->scene_ || !g->scene_->loaded_) continue;
        if (!first || g->GetInstanceID() < first->GetInstanceID()) first = g;
    }
    return first;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (GameObject* g : it->second) {
        if (g->activeInHierarchy_ && g->scene_ && g->scene_->loaded_) out.push_back(g);
    }
    std::sort(out.begin(), out.end(),
              [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

// Visits parents before children, scene by scene in load order, and stops as soon as f returns
// true. f must not add or remove components, children or scenes, as the loops hold iterators into
// those lists.
bool Engine::ForEachLiveComponent(const std::function<bool(Component*)>& f) const {
    std::function<bool(GameObject&)> walk = [&](GameObject& g) {
        if (!g.activeInHierarchy_ || g.destroyPending_) return false;
        for (auto& c : g.components_) {
            if (c->live_ && !c->destroyPending_ && f(c.get())) return true;
        }
        for (auto& ch : g.children_) {
            if (walk(*ch)) return true;
        }
        return false;
    };
    for (auto& scene : scenes_) {
        if (!scene->loaded_) continue;
        for (auto& root : scene->roots_) {
            if (walk(*root)) return true;
        }
    }
    return false;
}

// ---- scenes -------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.count(std::string(name)) != 0; }

void Engine::LoadScene(std::string name, std::function<void()> onLoaded) {
    sceneRequests_.push_back({true, std::move(name), std::move(onLoaded)});
}

void Engine::UnloadScene(std::string name, std::function<void()> onUnloaded) {
    sceneRequests_.push_back({false, std::move(name), std::move(onUnloaded)});
}

Scene* Engine::GetScene(std::string_view name) const {
    for (auto& s : scenes_) {
        // Skipping scenes on their way out lets a scene be unloaded and loaded again under the
        // same name in one frame. Of two with the same name, the one loaded first is returned.
        if (s->name_ == name && !s->unloading_) return s.get();
    }
    return nullptr;
}

bool Engine::IsSceneLoaded(std::string_view name) const {
    Scene* s = GetScene(name);
    return s && s->loaded_;
}

void Engine::ProcessSceneRequests() {
    // Requests made by builders, hooks or callbacks during this pass go into the emptied list and
    // wait for the next frame.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (auto& req : requests) {
        if (!req.load) {
            Scene* s = GetScene(req.name);
            if (!s || s == scenes_.front().get()) {
                Log::Warning("Cannot unload scene \"" + req.name + "\": it is not loaded");
                continue;
            }
            s->unloading_ = true;
            // Destroy only marks the roots, so the list does not change under the loop.
            // FinishUnloads removes the scene once ProcessDestroys has emptied it.
            for (auto& root : s->roots_) Destroy(root.get());
            finishingUnloads_.push_back(std::move(req));
            continue;
        }
        auto it = sceneBuilders_.find(req.name);
        if (it == sceneBuilders_.end()) {
            Log::Error("Scene not found: \"" + req.name + "\"");
            continue;
        }
        if (IsSceneLoaded(req.name)) Log::Warning("Scene \"" + req.name + "\" is loaded twice");
        scenes_.push_back(std::make_unique<Scene>(*this, req.name));
        Scene* scene = scenes_.back().get();
        Scene* saved = sceneForNew_;
        sceneForNew_ = scene;
        {
            CreationBatch batch(*this);
            it->second(*this, *scene);
            // Set before the batch closes, so Awake and OnEnable can already find the new scene's
            // objects. sceneForNew_ is restored only after the batch, so parentless objects made
            // in those hooks join this scene too.
            scene->loaded_ = true;
        }
        sceneForNew_ = saved;
        for (auto& s : systems_) s->SceneLoaded(*this, *scene);
        if (req.done) req.done();
    }
}

void Engine::FinishUnloads() {
    auto done = std::move(finishingUnloads_);
    finishingUnloads_.clear();
    for (auto& req : done) {
        // The scene is gone before its callback runs. A load requested from that callback is built
        // at the end of the next frame, as this frame's requests have been handled.
        std::erase_if(scenes_, [](const std::unique_ptr<Scene>& s) { return s->unloading_ && s->roots_.empty(); });
        if (req.done) req.done();
    }
}

// ---- frame loop ---------------------------------------------------------------------------------

void Engine::Step(float unscaledSeconds) {
    if (!(unscaledSeconds >= 0.0f)) unscaledSeconds = 0.0f;  // also catches NaN
    ++time_.frameCount;
    time_.unscaledDeltaTime = unscaledSeconds;
    time_.unscaledTime += unscaledSeconds;
    // A long frame is cut before scaling: 0.5 s with a maximum of 0.1 and a scale of 2 gives 0.2 s
    // of game time, while unscaledTime still advances by 0.5.
    float frameGameTime = std::min(unscaledSeconds, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += frameGameTime;

    for (auto& s : systems_) s->BeginFrame(*this);
    input_.BeginFrame(unscaledSeconds);

    // Physics steps, capped to the longest frame's worth of game time.
    fixedAccumulator_ += frameGameTime;
    const float fixedDt = time_.fixedDeltaTime;
    if (fixedDt > 0.0f) {
        double cap = std::max<double>(time_.maximumDeltaTime * time_.timeScale, fixedDt);
        // Bounds the steps a slow frame can trigger. With a cap of 0.1 and steps of 0.02, at most
        // 0.11 is kept: five steps run and 0.01 carries over.
        fixedAccumulator_ = std::min(fixedAccumulator_, cap + fixedDt * 0.5);
        // The small tolerance keeps rounding from delaying a step that is due by a hair; the
        // remainder may then be slightly below zero.
        while (fixedAccumulator_ >= fixedDt * (1.0 - 1e-6)) {
            fixedAccumulator_ -= fixedDt;
            // Drained before each step, so what one step creates has had its Start before the next
            // step's FixedUpdate.
            DrainStarts();
            time_.inFixedStep = true;
            time_.deltaTime = fixedDt;
            RunPhase(kFixed);
            for (auto& s : systems_) s->FixedStep(*this, fixedDt);
            time_.fixedTime += fixedDt;
            time_.inFixedStep = false;
        }
    }
    // The fixed steps left their own length here; from now on hooks must see the frame's game
    // time.
    time_.deltaTime = frameGameTime;

    DrainStarts();
    RunPhase(kUpdate);

    RunRoutines();
    RunInvokes();
    tweens_.Advance(time_.deltaTime, std::min(unscaledSeconds, time_.maximumDeltaTime));

    RunPhase(kLate);

    for (auto& s : systems_) s->Render(*this);

    // Order matters: unload requests queue their objects, ProcessDestroys frees them, and
    // FinishUnloads then finds the scenes empty.
    ProcessSceneRequests();
    ProcessDestroys();
    FinishUnloads();
    for (auto& s : systems_) s->EndFrame(*this);
}

// ---- delayed calls ------------------------------------------------------------------------------

InvokeId Engine::AddInvoke(Component& owner, float delay, std::function<void()> fn) {
    InvokeId id = nextInvokeId_++;
    // A negative delay counts as 0. Added during Update, such a call still runs in this frame;
    // added from another delayed call or LateUpdate, it waits for the next.
    invokes_.push_back({id, Ref<Component>(&owner), time_.time + std::max(0.0f, delay), std::move(fn)});
    return id;
}

// Only empties the function; RunInvokes erases the entry later. A callback can thus cancel others
// without shifting the indices that loop relies on.
void Engine::CancelInvoke(InvokeId id) {
    for (auto& inv : invokes_) {
        if (inv.id == id) inv.fn = nullptr;
    }
}

void Engine::CancelInvokesOf(const Component& owner) {
    for (auto& inv : invokes_) {
        if (inv.owner.get() == &owner) inv.fn = nullptr;
    }
}

void Engine::RunInvokes() {
    // Calls added while these run lie beyond count and wait for the next frame. Due calls run in
    // the order they were added, not by due time.
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!invokes_[i].fn || invokes_[i].at > time_.time) continue;
        if (!invokes_[i].owner) {
            invokes_[i].fn = nullptr;
            continue;
        }
        // Moved to a local first: the callback may add another call, and if that made invokes_
        // reallocate, a function run in place would be moved while executing.
        auto fn = std::move(invokes_[i].fn);
        invokes_[i].fn = nullptr;
        fn();
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return !inv.fn; });
}

}  // namespace fw
