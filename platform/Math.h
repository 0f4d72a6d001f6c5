#pragma once
// Vectors, quaternions and the angle conventions every file follows:
// +x right, +y up, +z forward; Euler angles in degrees applied z, then x, then y (q = qY·qX·qZ).

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace fw {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    // From 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
        return Color(float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
                     float(rgb & 0xFF) / 255.0f, alpha);
    }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

inline const Vector3 kZero{0, 0, 0};
inline const Vector3 kOne{1, 1, 1};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kDown{0, -1, 0};
inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kLeft{-1, 0, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kBack{0, 0, -1};
inline const Quaternion kIdentity{1, 0, 0, 0};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// The fraction is clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v);
// Returns v wrapped into [0, length).
float Repeat(float v, float length);
// Shortest signed difference from a to b in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Angle interpolation that goes the short way round; the fraction is clamped.
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b);

inline float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
inline Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
// The unit vector along v, or zero for a vector too short to have a direction.
Vector3 Normalized(const Vector3& v);
// The horizontal part (x, 0, z).
inline Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }
// Unsigned angle between two vectors in degrees, 0..180; 0 when either is zero.
float Angle(const Vector3& a, const Vector3& b);
// Signed angle from a to b about axis, in degrees.
float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
// Rotates v by angleDeg about the unit axis: v·cosθ + (a × v)·sinθ + a·(a·v)·(1 − cosθ).
Vector3 RotateAround(const Vector3& v, const Vector3& axis, float angleDeg);

// Rotation of angleDeg degrees about axis (normalised here).
Quaternion AngleAxis(float angleDeg, const Vector3& axis);
// Degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// The Euler angles of q, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Turns +z onto forward and +y as close as possible to up; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
// The rotation that turns direction from onto direction to.
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
// Spherical interpolation along the short way; the fraction is clamped.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle between two rotations in degrees, 0..180.
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

// The text form of a vector in log lines: "(1.00, -2.50, 0.00)".
std::string ToString(const Vector3& v);

}  // namespace math
}  // namespace fw
