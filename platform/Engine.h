#pragma once
// The engine: scenes of objects, the frame loop and its clock, lookups, templates, routines,
// delayed calls and tweens. Backends (physics, audio, rendering, input) plug in as systems.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace fw {

class Engine;

// A backend facility with its moments in the frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}            // before anything else: read input
    virtual void FixedStep(Engine&, float) {}      // after each round of FixedUpdate
    virtual void Render(Engine&) {}                // after LateUpdate
    virtual void SceneLoaded(Engine&, Scene&) {}   // a scene was just built, before its load completes
    virtual void ObjectMade(Engine&, GameObject&) {}  // an object was just built from a template
    virtual void EndFrame(Engine&) {}              // after destructions and scene loads
};

using TemplateFactory = std::function<GameObject*(Engine&)>;
using SceneBuilder = std::function<void(Engine&, Scene&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running (the last one made and not yet destroyed).
    static Engine* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    void SetTimeScale(float scale);
    Resources& resources() { return resources_; }
    Tweens& tweens() { return tweens_; }
    // This frame's input, read at step 1 of every frame after the systems' BeginFrame fed it.
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    Device& device() { return device_; }

    // ---- systems ------------------------------------------------------------------------------
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systemsByType_[std::type_index(typeid(T))] = raw;
        systems_.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- objects ------------------------------------------------------------------------------
    // A new empty object under parent, or at the top of the scene being built (else the persistent one).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    void RegisterTemplate(std::string path, TemplateFactory factory);
    bool HasTemplate(std::string_view path) const;
    // Builds a fresh copy of a template; pose in world space. Null (with one error line) if unknown.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templatePath, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // A copy of an object built from a template.
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Gone from lookups at once, destroyed at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // ---- lookups ------------------------------------------------------------------------------
    // An active object by name (the earliest made), or by path "Parent/Child".
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // The first enabled component of a type on an active object, among loaded scenes.
    template <typename T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLiveComponent([&](Component* c) {
            if (!found) found = dynamic_cast<T*>(c);
            return found != nullptr;
        });
        return found;
    }
    // The first one of them that `accept` takes.
    template <typename T, typename Accept>
    T* FindObjectOfType(Accept&& accept) const {
        T* found = nullptr;
        ForEachLiveComponent([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c); t && accept(*t)) found = t;
            return found != nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        ForEachLiveComponent([&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            return false;
        });
        return out;
    }

    // ---- scenes -------------------------------------------------------------------------------
    Scene& persistentScene() { return *scenes_.front(); }
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Built beside the persistent scene at the end of this frame; then onLoaded runs.
    void LoadScene(std::string name, std::function<void()> onLoaded = {});
    // Its objects are destroyed at the end of this frame; then onUnloaded runs.
    void UnloadScene(std::string name, std::function<void()> onUnloaded = {});
    Scene* GetScene(std::string_view name) const;
    bool IsSceneLoaded(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // ---- frame loop ---------------------------------------------------------------------------
    // One whole frame that took unscaledSeconds of real time.
    void Step(float unscaledSeconds);
    // Creation batches: components made inside one awaken together at its end, lowest
    // creationOrder first. Instantiate and scene loading open one themselves.
    void BeginBatch();
    void EndBatch();
    // Counts for benchmarks and tests.
    size_t updateListSize() const;
    size_t objectCount() const { return objectCount_; }
    // Counts transforms that went from settled to changed; caches (physics) compare it to skip work.
    uint64_t transformChanges() const { return transformChanges_; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend struct detail::RoutineRunner;

    enum Phase { kFixed = 0, kUpdate = 1, kLate = 2 };

    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void DeactivateSubtree(GameObject& g);
    void RegisterPhases(Component* c);
    void UnregisterPhases(Component* c);
    void RunPhase(Phase phase);
    void CompactPhase(Phase phase);
    void DrainStarts();
    void ProcessDestroys();
    void ProcessSceneRequests();
    void FinishUnloads();
    void DestroyNow(GameObject& g);
    void DestroyComponentNow(Component& c);
    void MarkDestroyed(GameObject& g);
    void IndexAdd(GameObject& g);
    void IndexRemove(GameObject& g);
    void IndexRename(GameObject& g, const std::string& oldName, const std::string& oldTag);
    bool ForEachLiveComponent(const std::function<bool(Component*)>& f) const;
    std::unique_ptr<GameObject> TakeOwnership(GameObject& g);

    // Routines and delayed calls.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void RunRoutines();
    std::unique_ptr<detail::RoutineRunner> TakeSpareRunner();  // an ended one, or a new one
    void MakeSpareRunners(size_t count);
    InvokeId AddInvoke(Component& owner, float delay, std::function<void()> fn);
    void CancelInvoke(InvokeId id);
    void CancelInvokesOf(const Component& owner);
    void RunInvokes();

    Time time_;
    double fixedAccumulator_ = 0;
    Resources resources_;
    Tweens tweens_;
    Input input_;
    Device device_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // the persistent scene first
    Scene* sceneForNew_ = nullptr;
    std::unordered_map<std::string, TemplateFactory> templates_;
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    struct SceneRequest {
        bool load;
        std::string name;
        std::function<void()> done;
    };
    std::vector<SceneRequest> sceneRequests_;
    std::vector<SceneRequest> finishingUnloads_;

    // Looked up by a string_view without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using NameIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
    NameIndex byName_;
    NameIndex byTag_;
    size_t objectCount_ = 0;
    uint64_t transformChanges_ = 0;

    std::vector<Component*> phases_[3];
    size_t phaseHoles_[3] = {0, 0, 0};
    int phaseRunning_[3] = {0, 0, 0};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startsDraining_;  // swapped with startQueue_: both keep their capacity
    std::vector<std::vector<Component*>> batches_;

    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;

    std::vector<std::unique_ptr<detail::RoutineRunner>> routines_;
    std::vector<std::unique_ptr<detail::RoutineRunner>> spareRunners_;  // ended, kept for the next routines
    size_t runnersMade_ = 0;
    RoutineId nextRoutineId_ = 1;
    bool runningRoutines_ = false;
    struct Invocation {
        InvokeId id;
        Ref<Component> owner;
        double at;
        std::function<void()> fn;
    };
    std::vector<Invocation> invokes_;
    InvokeId nextInvokeId_ = 1;

    Engine* previous_ = nullptr;
    bool shuttingDown_ = false;
};

// Opens a creation batch for its lifetime.
class CreationBatch {
public:
    explicit CreationBatch(Engine& e) : engine_(e) { engine_.BeginBatch(); }
    ~CreationBatch() { engine_.EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;

private:
    Engine& engine_;
};

}  // namespace fw
