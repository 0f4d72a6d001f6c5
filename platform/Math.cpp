/*
 * Computes scalar, vector and quaternion helpers that keep no state between calls. Degenerate
 * input is mostly caught before a division and gives a plain value such as zero, the target or the
 * identity. Angles are wrapped through Repeat, while AngleAxis, LookRotation and FromToRotation
 * take their directions through Normalized, so a vector no longer than kEpsilon yields the
 * identity there.
 */
#include "platform/Math.h"

#include <cstdio>

namespace fw::math {

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    // The order of the ends does not matter: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
    return Clamp01((v - a) / (b - a));
}

float Repeat(float v, float length) {
    if (length <= 0.0f) return 0.0f;
    // Floor rounds down, so negative input lands in range too: -30 with length 360 gives -30 + 360
    // = 330.
    float r = v - std::floor(v / length) * length;
    // A tiny negative v can round up to length itself, which lies outside the range.
    return r >= length ? 0.0f : r;
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude above 1 and stays at 1e-6 below it.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > kEpsilon ? v / m : kZero;
}

float Angle(const Vector3& a, const Vector3& b) {
    float d = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    return std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
    float angle = Angle(a, b);
    return Dot(axis, Cross(a, b)) < 0.0f ? -angle : angle;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 d = target - current;
    float m = Magnitude(d);
    if (m <= maxDistance || m == 0.0f) return target;
    return current + d / m * maxDistance;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float s = SqrMagnitude(onNormal);
    if (s < 1e-15f) return kZero;
    return onNormal * (Dot(v, onNormal) / s);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float s = SqrMagnitude(v);
    if (s > maxLength * maxLength) return v / std::sqrt(s) * maxLength;
    return v;
}

Vector3 RotateAround(const Vector3& v, const Vector3& axis, float angleDeg) {
    float th = angleDeg * kDeg2Rad;
    float c = std::cos(th), s = std::sin(th);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1.0f - c));
}

Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 a = Normalized(axis);
    if (a == kZero) return kIdentity;
    return glm::angleAxis(angleDeg * kDeg2Rad, a);
}

Quaternion Euler(float x, float y, float z) {
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    // R = Ry·Rx·Rz: row 1 col 2 is -sin(x); (0,2),(2,2) give y; (1,0),(1,1) give z.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Near x = 90 or -90 degrees y and z turn about the same line and cannot be told apart, so
        // z is set to 0 and y takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20,
        // 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = Repeat(rad * kRad2Deg, 360.0f);
        return d >= 359.9999f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Normalized(forward);
    if (z == kZero) return kIdentity;
    Vector3 x = Cross(up, z);
    if (SqrMagnitude(x) < 1e-12f) {
        // Forward is parallel to up: any perpendicular up will do.
        x = Cross(std::fabs(z.y) < 0.9f ? kUp : kForward, z);
    }
    x = glm::normalize(x);
    Vector3 y = Cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == kZero || b == kZero) return kIdentity;
    float d = Dot(a, b);
    if (d > 0.999999f) return kIdentity;
    if (d < -0.999999f) {
        // Opposite directions have no usable cross product, so any axis perpendicular to a serves
        // for the half turn; kUp steps in when a lies along x.
        Vector3 axis = Cross(kRight, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    // 1 + cos and the cross product stand in the ratio of the half angle's cosine and sine: at 90
    // degrees both have length 1 and normalise to 0.7071.
    return glm::normalize(glm::quat(1.0f + d, Cross(a, b)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Angles below about 0.16
    // degrees read as 0, which makes RotateTowards return its target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

std::string ToString(const Vector3& v) {
    char buf[160];  // room for three of the largest floats
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return buf;
}

}  // namespace fw::math
