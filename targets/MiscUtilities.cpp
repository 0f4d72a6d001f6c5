/*
 * Stateless helpers: random error on a number or vector, angle folding, searching and layering an
 * object tree, and turning text into lines. The vector Distort runs the scalar one once per axis,
 * so the three errors are separate draws. The tree helpers recurse over children. Loading text by
 * name alone goes through the running engine to the overload that takes a Resources, which ends in
 * SplitLines.
 */
#include "targets/MiscUtilities.h"

#include "platform/TextLines.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace fw::targets {

float MiscUtilities::Distort(float floatValue, float range) {
    // u1 must not be 0: the logarithm would be infinite.
    float u1 = 0.0f;
    while (u1 <= 0.0f) u1 = Random::Value();
    const float u2 = Random::Value();
    return floatValue + range * std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831855f * u2);
}

Vector3 MiscUtilities::Distort(const Vector3& vector, float range) {
    Vector3 out;
    out.x = Distort(vector.x, range);
    out.y = Distort(vector.y, range);
    out.z = Distort(vector.z, range);
    return out;
}

// fmod keeps the sign of its input and leaves a value strictly between -360 and 360, so a single
// correction by 360 is enough: -550 leaves -190, which becomes 170.
float MiscUtilities::NormalizeDegAngle(float degrees) {
    // The remainder of a division truncated toward zero, exact for every float (an integer
    // quotient would overflow on huge angles).
    const float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) return d - 360.0f;
    if (d < -180.0f) return d + 360.0f;
    return d;
}

GameObject* MiscUtilities::FindInChildren(GameObject* go, std::string_view name) {
    // A destroyed object ends the search of its whole subtree, not just its own match.
    if (!go || go->isDestroyed()) return nullptr;
    if (go->name() == name) return go;
    for (auto& child : go->children()) {
        if (GameObject* found = FindInChildren(child.get(), name)) return found;
    }
    return nullptr;
}

void MiscUtilities::SetLayerRecursively(GameObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (auto& child : go->children()) SetLayerRecursively(child.get(), layer);
}

std::vector<std::string> MiscUtilities::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    // The fw:: prefix is needed, since the bare name would find this member itself. Each line is
    // copied, so the result outlives text.
    for (std::string_view line : fw::SplitLines(text)) lines.emplace_back(line);
    return lines;
}

std::vector<std::string> MiscUtilities::GetLinesFromTextResource(Resources& resources,
                                                                 std::string_view resourceName) {
    std::optional<std::string> text = resources.TryLoadText(resourceName);
    if (!text) {
        resources.ReportMissing(resourceName);
        return {};
    }
    return SplitLines(*text);
}

std::vector<std::string> MiscUtilities::GetLinesFromTextResource(std::string_view resourceName) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("MiscUtilities: no engine to load \"" + std::string(resourceName) + "\" from");
        return {};
    }
    return GetLinesFromTextResource(engine->resources(), resourceName);
}

}  // namespace fw::targets
