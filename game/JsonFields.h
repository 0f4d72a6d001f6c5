#pragma once
// Reading the game's data files: fields checked as they are read, and the first fault turned into one
// message for the caller instead of an exception.

#include <cmath>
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
