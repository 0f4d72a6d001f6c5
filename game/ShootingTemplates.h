#pragma once
// The object templates of the shooting code, registered under their resource paths: the two arrows,
// the arrow sounds, the chase camera, the player's bow with its two bow models, the player's shooting
// position (with the last shot's trail), and the wood, water and metal impact effects.

namespace fw {
class Engine;
}

namespace fw::game {

inline constexpr const char* kAllyArrowTemplate = "AllyArrow";
inline constexpr const char* kOpponentArrowTemplate = "OpponentArrow";
inline constexpr const char* kArrowSoundsTemplate = "Pooled/ArrowSound";
inline constexpr const char* kArrowFollowCameraTemplate = "Pooled/ArrowFollowCamera";
inline constexpr const char* kPlayerBowTemplate = "Shooting/PlayerBow";
inline constexpr const char* kAlliedArcherBowTemplate = "Shooting/AlliedArcherBow";
inline constexpr const char* kPlayerPositionTemplate = "Shooting/PlayerPosition";
inline constexpr const char* kWoodHitTemplate = "Shooting/WoodHit";
inline constexpr const char* kWaterSplashTemplate = "Shooting/WaterSplash";
inline constexpr const char* kMetalHitTemplate = "Shooting/MetalHit";
// The object beside the player archer that shows the last shot's path.
inline constexpr const char* kAimTrailName = "AimTrail";

void RegisterShootingTemplates(Engine& engine);

}  // namespace fw::game
