#pragma once
// A named set of top-level objects: the persistent scene or a level loaded beside it.

#include <memory>
#include <string>
#include <vector>

namespace fw {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    Engine* engine_;
    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace fw
