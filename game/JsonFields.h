#pragma once
// Reading the game's data files: fields checked as they are read, and the first fault turned into one
// message for the caller instead of an exception.
//
// Every reader checks the kind and the range of a value before it converts it, so a file can never
// make a conversion overflow: 1e30 for an int, 1.9 for a whole number or 4294967297 for a 32-bit field
// is a fault, not a wrapped or truncated value. A fault reads "<file>: <field> must be <what was
// expected>, not <what was found>", e.g. `Levels/Wilbur.json: board 3 stage must be a whole number
// from 1 to 2, not 1.9`; `what` below is the field's name as the message should give it.

#include <cmath>
#include <cstdio>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace fw::game::json {

using Json = nlohmann::json;

// Raised by the readers below; never leaves ReadObject.
struct BadField {
    std::string what;
};

[[noreturn]] inline void Fail(std::string what) { throw BadField{std::move(what)}; }

// What was found, short enough for a message: a value as it is written in the file, or its kind.
inline std::string Found(const Json& j) {
    if (j.is_null()) return "nothing";
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list";
    std::string text = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kLongest = 40;
    if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
    return text;
}

// A bound for a message: 0.5, 2, 1e+06.
inline std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

[[noreturn]] inline void Expected(const std::string& what, const std::string& expected, const Json& found) {
    Fail(what + " must be " + expected + ", not " + Found(found));
}

// A finite number that fits a float.
inline float Number(const Json& j, const std::string& what) {
    if (!j.is_number()) Expected(what, "a number", j);
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > double(std::numeric_limits<float>::max())) {
        Expected(what, "a finite number", j);
    }
    return float(v);
}

// A number from min to max.
inline float Number(const Json& j, const std::string& what, float min, float max) {
    if (!j.is_number()) Expected(what, "a number", j);
    const double v = j.get<double>();
    if (!(v >= double(min) && v <= double(max))) {
        Expected(what, "a number from " + Figure(min) + " to " + Figure(max), j);
    }
    return float(v);
}

// A whole number from min to max, written as an integer or as a number without a fraction (2 or 2.0).
template <std::integral T>
T Integer(const Json& j, const std::string& what, T min = std::numeric_limits<T>::min(),
          T max = std::numeric_limits<T>::max()) {
    static_assert(!std::is_same_v<T, bool>, "read a yes/no field with Bool");
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (std::cmp_greater(v, max) || std::cmp_less(v, min)) Expected(what, expected, j);
        return T(v);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (std::cmp_greater(v, max) || std::cmp_less(v, min)) Expected(what, expected, j);
        return T(v);
    }
    if (j.is_number_float()) {
        // Only a whole value known to fit 64 bits is converted; then it is compared as an integer.
        const double v = j.get<double>();
        constexpr double kTwo63 = 9223372036854775808.0;
        if (std::isfinite(v) && v == std::trunc(v) && v >= -kTwo63 && v < kTwo63) {
            const int64_t whole = int64_t(v);
            if (!std::cmp_greater(whole, max) && !std::cmp_less(whole, min)) return T(whole);
        } else if (std::isfinite(v) && v == std::trunc(v) && v >= kTwo63 && v < 2.0 * kTwo63) {
            const uint64_t whole = uint64_t(v);
            if (!std::cmp_greater(whole, max)) return T(whole);
        }
    }
    Expected(what, expected, j);
}

inline bool Bool(const Json& j, const std::string& what) {
    if (!j.is_boolean()) Expected(what, "true or false", j);
    return j.get<bool>();
}

inline std::string String(const Json& j, const std::string& what) {
    if (!j.is_string()) Expected(what, "a string", j);
    return j.get<std::string>();
}

// A list (array); the caller checks its length and its items.
inline const Json& List(const Json& j, const std::string& what) {
    if (!j.is_array()) Expected(what, "a list", j);
    return j;
}

inline const Json& Object(const Json& j, const std::string& what) {
    if (!j.is_object()) Expected(what, "an object", j);
    return j;
}

// ---- optional members of an object: the fallback when the key is absent, else checked as above ----

// The member under key, or null when the object has none.
inline const Json* Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The field's name in messages: key, or "<where> <key>" when the object has a name of its own.
inline std::string FieldName(std::string_view where, std::string_view key) {
    return where.empty() ? std::string(key) : std::string(where) + " " + std::string(key);
}

inline float OptionalNumber(const Json& object, std::string_view key, float fallback, std::string_view where = {}) {
    const Json* j = Member(object, key);
    return j ? Number(*j, FieldName(where, key)) : fallback;
}

template <std::integral T>
T OptionalInteger(const Json& object, std::string_view key, T fallback, T min, T max, std::string_view where = {}) {
    const Json* j = Member(object, key);
    return j ? Integer<T>(*j, FieldName(where, key), min, max) : fallback;
}

inline bool OptionalBool(const Json& object, std::string_view key, bool fallback, std::string_view where = {}) {
    const Json* j = Member(object, key);
    return j ? Bool(*j, FieldName(where, key)) : fallback;
}

inline std::string OptionalString(const Json& object, std::string_view key, std::string fallback,
                                  std::string_view where = {}) {
    const Json* j = Member(object, key);
    return j ? String(*j, FieldName(where, key)) : std::move(fallback);
}

// Parses text as one JSON object and hands it to read; nothing (with error set) on any fault. source
// names the file ("Boards/Target_Boar.json") at the head of the message; empty leaves it out.
template <typename T>
std::optional<T> ReadObject(std::string_view text, std::string_view source, std::string& error,
                            const std::function<T(const Json&)>& read) {
    const std::string head = source.empty() ? std::string() : std::string(source) + ": ";
    Json j;
    try {
        j = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its code; a
        // number too large for a double ("1e400") is an out_of_range error of the parse.
        std::string_view what = e.what();
        if (auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
        error = head + "not a JSON object: " + std::string(what);
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = head + "not a JSON object, but " + Found(j);
        return std::nullopt;
    }
    try {
        return read(j);
    } catch (const BadField& bad) {
        error = head + bad.what;
    } catch (const nlohmann::json::exception& e) {
        error = head + e.what();
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> ReadObject(std::string_view text, std::string& error, const std::function<T(const Json&)>& read) {
    return ReadObject<T>(text, std::string_view(), error, read);
}

}  // namespace fw::game::json
