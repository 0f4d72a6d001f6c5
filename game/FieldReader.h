#pragma once
// Reads the fields of the game's data files with every one checked. A field that is missing, of the
// wrong kind or out of range throws a json::BadField naming the field and what was expected; Part()
// catches it, keeps the message and lets the reading go on with the next part. Unknown fields are
// reported the same way but cost nothing.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/JsonFields.h"
#include "platform/Math.h"

namespace fw::game {

class FieldReader {
public:
    using Json = json::Json;

    explicit FieldReader(std::vector<std::string>& faults) : faults_(faults) {}

    // A file's text as a JSON object; null, with one error naming the file, when it is none.
    static Json ParseObject(std::string_view text, std::string_view file, std::vector<std::string>& errors);
    // Each fault as an error of the file: "<file>: <fault>".
    static void Report(std::string_view file, const std::vector<std::string>& faults, std::vector<std::string>& errors);

    // Runs read; a fault in it is kept and the rest of the file is read on. True when it read cleanly.
    bool Part(const std::function<void()>& read);
    // An object, whose fields outside `known` are reported (not thrown).
    void Object(const Json& j, const std::string& what, std::initializer_list<std::string_view> known);

    static const Json& Required(const Json& j, const char* key, const std::string& what);
    static bool Has(const Json& j, const char* key) { return j.is_object() && j.contains(key); }
    static const Json& List(const Json& j, const std::string& what, size_t least, size_t most);
    static Vector2 Point(const Json& j, const std::string& what);      // [x, z]
    static Vector3 Position(const Json& j, const std::string& what);   // [x, height, z]
    static Vector3 Direction(const Json& j, const std::string& what);  // [x, y, z], not zero; made unit
    static Vector2 Span(const Json& j, const std::string& what, double lo, double hi);  // [least, most]
    static float Degrees(const Json& j, const std::string& what);
    // A number from lo to hi, and a whole number from lo to hi (json::Number, json::Integer).
    static float Number(const Json& j, const std::string& what, double lo, double hi) { return json::Number(j, what, float(lo), float(hi)); }
    static int Whole(const Json& j, const std::string& what, int lo, int hi) { return json::Integer<int>(j, what, lo, hi); }
    // "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1.
    static Color Colour(const Json& j, const std::string& what);
    // A string that must be one of names.
    static std::string OneOf(const Json& j, const std::string& what, std::initializer_list<std::string_view> names);

protected:
    std::vector<std::string>& faults_;
};

}  // namespace fw::game
