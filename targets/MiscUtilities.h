#pragma once
// Small operations several subsystems share: aiming error, horizontal projection, angle folding,
// searches through an object's descendants, layers, text resources as lines, and the component of
// a named object.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

namespace fw {
class Resources;
}

namespace fw::targets {

class MiscUtilities {
public:
    MiscUtilities() = delete;

    // floatValue plus a normal deviate of standard deviation range (Box–Muller).
    static float Distort(float floatValue, float range);
    // Each of x, y and z distorted in turn with the same range.
    static Vector3 Distort(const Vector3& vector, float range);
    static Vector3 GetHorizontalComponent(const Vector3& vector) { return {vector.x, 0.0f, vector.z}; }
    // Folds an angle into [-180, 180]: 190 → -170, 540 → 180, -180 stays -180.
    static float NormalizeDegAngle(float degrees);
    // go itself or its first descendant (depth first, in child order) with exactly that name,
    // inactive ones included; null when none.
    static GameObject* FindInChildren(GameObject* go, std::string_view name);
    static void SetLayerRecursively(GameObject* go, int layer);
    // The text split at every "\r\n", "\r" or "\n"; empty lines kept, a final line break gives a
    // final empty line. A missing resource gives no lines (and one error line in the log).
    static std::vector<std::string> GetLinesFromTextResource(Resources& resources, std::string_view resourceName);
    // Same, from the running engine's resources.
    static std::vector<std::string> GetLinesFromTextResource(std::string_view resourceName);
    // Splits a text into lines as above.
    static std::vector<std::string> SplitLines(std::string_view text);
    // The T on the active object of that name (or "Parent/Child" path); null if either is missing.
    template <typename T>
    static T* GetComponentSafely(const Engine& engine, std::string_view objectName) {
        GameObject* go = engine.Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Same, in the running engine.
    template <typename T>
    static T* GetComponentSafely(std::string_view objectName) {
        const Engine* engine = Engine::Current();
        return engine ? GetComponentSafely<T>(*engine, objectName) : nullptr;
    }
};

}  // namespace fw::targets
