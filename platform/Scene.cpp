/*
 * Destroys a scene's top-level objects one by one, last first.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

namespace fw {

Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

}  // namespace fw
