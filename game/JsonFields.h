#pragma once
// Reading the game's data files: fields checked as they are read, and the first fault turned into one
// message for the caller instead of an exception.

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fw::game::json {

using Json = nlohmann::json;

// Raised by the readers below; never leaves ReadObject.
struct BadField {
    std::string what;
};

[[noreturn]] inline void Fail(std::string what) { throw BadField{std::move(what)}; }

// A finite number, or a fault naming what it should have been.
inline float Number(const Json& j, const std::string& what) {
    if (!j.is_number()) Fail(what + " must be a number");
    const float v = j.get<float>();
    if (!std::isfinite(v)) Fail(what + " must be finite");
    return v;
}

// A finite number within [lo, hi], checked before it is narrowed to a float.
inline float NumberIn(const Json& j, const std::string& what, double lo, double hi) {
    if (!j.is_number()) Fail(what + " must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        Fail(what + " must be between " + Json(lo).dump() + " and " + Json(hi).dump() + ", not " + j.dump());
    }
    return float(v);
}

// A whole number within [lo, hi]. The kind and the range are checked before any conversion, so 1.9,
// 1e30 and 4294967297 (for a 32-bit field) are faults, never a wrapped or truncated value.
inline int64_t Integer(const Json& j, const std::string& what, int64_t lo, int64_t hi) {
    const std::string range = " between " + std::to_string(lo) + " and " + std::to_string(hi);
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > uint64_t(INT64_MAX) || int64_t(u) < lo || int64_t(u) > hi) Fail(what + " must be a whole number" + range + ", not " + j.dump());
        return int64_t(u);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (v < lo || v > hi) Fail(what + " must be a whole number" + range + ", not " + j.dump());
        return v;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A float that is exactly a whole number in range ("2.0") reads as that number.
        if (std::isfinite(d) && d == std::floor(d) && d >= double(lo) && d <= double(hi)) return int64_t(d);
        Fail(what + " must be a whole number" + range + ", not " + j.dump());
    }
    Fail(what + " must be a whole number" + range);
}

// A boolean.
inline bool Bool(const Json& j, const std::string& what) {
    if (!j.is_boolean()) Fail(what + " must be true or false");
    return j.get<bool>();
}

// A string.
inline std::string String(const Json& j, const std::string& what) {
    if (!j.is_string()) Fail(what + " must be a string");
    return j.get<std::string>();
}

// Parses text as one JSON object and hands it to read; nothing (with error set) on any fault.
template <typename T>
std::optional<T> ReadObject(std::string_view text, std::string& error, const std::function<T(const Json&)>& read) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    try {
        return read(j);
    } catch (const BadField& bad) {
        error = bad.what;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace fw::game::json
