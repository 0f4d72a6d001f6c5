/*
 * Checks JSON values against the kind, size and range a data file may hold and turns them into
 * engine types. ParseObject gives the root object; the caller then wraps the reading of one
 * section in Part, and inside it the static checks throw at the first fault, which ends that
 * section alone. Messages gather in the list the reader was constructed with, which must outlive
 * it, and Report later puts the file's name before them.
 */
#include "game/FieldReader.h"

#include <cmath>

namespace fw::game {
namespace {

using json::Fail;
using Json = json::Json;

constexpr double kFar = 5000.0;  // metres: no position in a data file lies further out

// The value 0 to 15 of a hex digit in either case; -1 marks another character, which Colour takes
// as a failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

json::Json FieldReader::ParseObject(std::string_view text, std::string_view file, std::vector<std::string>& errors) {
    // With exceptions turned off, bad text yields a discarded value instead of a throw. Empty text
    // takes the same path but gets its own message.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back(std::string(file) + ": " + (text.empty() ? "missing or empty" : "not a JSON object"));
        return Json();
    }
    return j;
}

void FieldReader::Report(std::string_view file, const std::vector<std::string>& faults, std::vector<std::string>& errors) {
    for (const std::string& f : faults) errors.push_back(std::string(file) + ": " + f);
}

// What read stored before it threw stays stored. Unknown fields noted by Object do not turn the
// result false, and exceptions of other types pass through to the caller.
bool FieldReader::Part(const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const json::BadField& bad) {
        faults_.push_back(bad.what);
    } catch (const nlohmann::json::exception& e) {
        faults_.push_back(e.what());
    }
    return false;
}

void FieldReader::Object(const Json& j, const std::string& what, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) Fail(what + " must be an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || k == it.key();
        if (!found) faults_.push_back(what + " has an unknown field \"" + it.key() + "\" (left out)");
    }
}

const json::Json& FieldReader::Required(const Json& j, const char* key, const std::string& what) {
    // The check must come first: on a const object the library's [] cannot add a missing key and
    // requires that it exists. A key holding null counts as present.
    if (!j.is_object() || !j.contains(key)) Fail(what + " needs \"" + key + "\"");
    return j[key];
}

const json::Json& FieldReader::List(const Json& j, const std::string& what, size_t least, size_t most) {
    if (!j.is_array()) Fail(what + " must be a list");
    if (j.size() < least || j.size() > most) {
        Fail(what + " must have " + std::to_string(least) + " to " + std::to_string(most) + " entries, not " + std::to_string(j.size()));
    }
    return j;
}

Vector2 FieldReader::Point(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) Fail(what + " must be [x, z]");
    return {Number(j[0], what + "[0]", -kFar, kFar), Number(j[1], what + "[1]", -kFar, kFar)};
}

Vector3 FieldReader::Position(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) Fail(what + " must be [x, height, z]");
    return {Number(j[0], what + "[0]", -kFar, kFar), Number(j[1], what + "[1]", -kFar, kFar),
            Number(j[2], what + "[2]", -kFar, kFar)};
}

Vector3 FieldReader::Direction(const Json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) Fail(what + " must be [x, y, z]");
    const Vector3 d(Number(j[0], what + "[0]", -1e3, 1e3), Number(j[1], what + "[1]", -1e3, 1e3),
                    Number(j[2], what + "[2]", -1e3, 1e3));
    // Tested before normalizing, which would otherwise divide by a length near zero; [0, 0, 5]
    // passes and becomes (0, 0, 1).
    if (glm::length(d) < 1e-4f) Fail(what + " must point somewhere, not be zero");
    return math::Normalized(d);
}

Vector2 FieldReader::Span(const Json& j, const std::string& what, double lo, double hi) {
    if (!j.is_array() || j.size() != 2) Fail(what + " must be [least, most]");
    const Vector2 s(Number(j[0], what + "[0]", lo, hi), Number(j[1], what + "[1]", lo, hi));
    // Equal ends are accepted, so a span can pin a single value.
    if (s.y < s.x) Fail(what + ": the most must not be below the least");
    return s;
}

float FieldReader::Degrees(const Json& j, const std::string& what) { return Number(j, what, -720.0, 720.0); }

Color FieldReader::Colour(const Json& j, const std::string& what) {
    if (j.is_array()) {
        if (j.size() != 3 && j.size() != 4) Fail(what + " must be [r, g, b] or [r, g, b, a] in 0..1");
        Color c(Number(j[0], what + "[0]", 0.0, 1.0), Number(j[1], what + "[1]", 0.0, 1.0),
                Number(j[2], what + "[2]", 0.0, 1.0));
        if (j.size() == 4) c.a = Number(j[3], what + "[3]", 0.0, 1.0);
        return c;
    }
    // Anything that is not a string becomes empty text, fails the length test below and gets the
    // same message as a malformed colour.
    const std::string s = j.is_string() ? j.get<std::string>() : std::string();
    int digits[8] = {};
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i) ok = (digits[i - 1] = HexDigit(s[i])) >= 0;
    if (!ok) Fail(what + " must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]");
    // Two digits make one channel: in "#FF8000" green is 8 * 16 + 0 = 128, and 128 / 255 is about
    // 0.5.
    auto byte = [&](int k) { return float(digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f; };
    return Color(byte(0), byte(1), byte(2), s.size() == 9 ? byte(3) : 1.0f);
}

std::string FieldReader::OneOf(const Json& j, const std::string& what, std::initializer_list<std::string_view> names) {
    const std::string s = json::String(j, what);
    std::string list;
    // Matching is exact, case included. The list grows with the names passed over, so it is
    // complete by the time Fail throws.
    for (std::string_view n : names) {
        if (n == s) return s;
        list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
    }
    Fail(what + " must be one of " + list + ", not \"" + s + "\"");
}

}  // namespace fw::game
