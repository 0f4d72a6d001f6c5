#pragma once
// The animal board of the stages: when killed it flips over about one of its axes with a thump and
// then counts as destroyed.

#include <array>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "targets/Animal.h"

namespace fw::core {
class SoundSource;
}

namespace fw::targets {

class AnimalFlipBoardTarget : public Animal {
public:
    enum class Axis : int32_t { x = 0, y = 1, z = 2 };
    enum class Size : int32_t { Small = 0, Medium = 1, Large = 2 };

    static constexpr std::array<float, 3> kDieFlapDurations = {0.9f, 0.9f, 1.0f};  // seconds by size
    static constexpr std::array<const char*, 3> clipNames = {"SMALL", "MED", "BIG"};
    static constexpr float kMovingSpeedSqr = 0.5f;   // smoothed speed squared that plays the movement sound

    // ---- hooks --------------------------------------------------------------------------------
    void Awake() override;       // the animal's creation, the size, the thump child
    void LateUpdate() override;  // the movement sound, then the animal's late step
    void OnDestroy() override;   // stops a flip in progress

    // ---- overrides ----------------------------------------------------------------------------
    void Reset() override;       // the animal's reset, and upright again
    void StartDying(const Vector3& hitLocation, const Vector3& hitDirection) override;

    // The rotation that flips the board for a hit coming along dir (local to systemRoot).
    static Quaternion FlipRotation(Axis axis, const Vector3& dir);
    float flipDuration() const { return kDieFlapDurations[size_t(size)]; }

    // ---- fields -------------------------------------------------------------------------------
    Axis flipAxis = Axis::x;             // local axis the board flips about; set by the scene
    Size size = Size::Medium;
    Ref<core::SoundSource> flapAndThumpSound;  // on the child "Thumpsound"
    Ref<core::SoundSource> movementSound;      // on the board itself, if any
    Quaternion origLocalQ{1, 0, 0, 0};
    TweenId flapTween = 0;
};

}  // namespace fw::targets
