// The data files' field readers: a value of the wrong kind or out of range is a message naming the file,
// the field and what was expected, never a wrapped or truncated number.
#include <gtest/gtest.h>

#include "game/JsonFields.h"

namespace fw::game::json {
namespace {

// Reads {"v": ...} with read and returns the message, or "" when it was accepted.
template <typename T>
std::string Refusal(const std::string& value, const std::function<T(const Json&)>& read) {
    std::string error;
    // The value is pasted in as raw JSON, so "\"7\"" becomes a string and "7" a number. Only that
    // one field is handed to the reader under test.
    auto out = ReadObject<T>(R"({"v": )" + value + "}", "Levels/Test.json", error,
                             [&](const Json& j) { return read(j["v"]); });
    return out ? std::string() : error;
}

TEST(JsonFieldsTest, WholeNumbersOutOfRangeOrWithAFractionAreRefusedBeforeAnyConversion) {
    struct Case {
        const char* value;
        const char* message;  // "" accepted
    };
    // The first row checks the whole message, the others just the part that quotes the value.
    // 4294967297 is 2^32 + 1 and would wrap to 1 if it were narrowed before the check. 3.0 passes
    // because it has no fraction, although it is written with a decimal point.
    const Case int32Cases[] = {
        {"1e30", "Levels/Test.json: count must be a whole number from -2147483648 to 2147483647, not 1e+30"},
        {"4294967297", "not 4294967297"},
        {"-2147483649", "not -2147483649"},
        {"1.9", "not 1.9"},
        {"-1e300", "not -1e+300"},
        {"18446744073709551615", "not 18446744073709551615"},
        {"\"7\"", "not \"7\""},
        {"true", "not true"},
        {"null", "not nothing"},
        {"[1]", "not a list"},
        {"2147483647", ""},
        {"-2147483648", ""},
        {"3.0", ""},
        {"-0", ""},
    };
    for (const Case& c : int32Cases) {
        const std::string refusal = Refusal<int32_t>(c.value, [](const Json& v) { return Integer<int32_t>(v, "count"); });
        // A zero first character means an empty string, the mark for an accepted value.
        if (*c.message == 0) {
            EXPECT_EQ(refusal, "") << c.value;
        } else {
            EXPECT_NE(refusal.find(c.message), std::string::npos) << c.value << " gave: " << refusal;
        }
    }
}

TEST(JsonFieldsTest, WholeNumbersKeepTheirValueWithinTheBoundsGiven) {
    struct Case {
        const char* value;
        int64_t expected;  // -1: refused
    };
    // The bounds are 1 to 2, so -1 is free to mark a refusal. 4294967297 matters most here: cut to
    // 32 bits it would be 1, a valid stage, so the range has to be checked on the full value.
    const Case stageCases[] = {{"1", 1}, {"2", 2}, {"2.0", 2}, {"0", -1}, {"3", -1}, {"1.9", -1}, {"4294967297", -1}};
    for (const Case& c : stageCases) {
        std::string error;
        auto stage = ReadObject<int>(R"({"stage": )" + std::string(c.value) + "}", "Levels/Test.json", error,
                                     [](const Json& j) { return OptionalInteger(j, "stage", 1, 1, 2, "board 3"); });
        if (c.expected < 0) {
            EXPECT_FALSE(stage.has_value()) << c.value;
            // Position 0 means that the message starts with this text. "board 3" is the prefix
            // given to the reader, and it tells which entry of a file is at fault.
            EXPECT_EQ(error.find("Levels/Test.json: board 3 stage must be a whole number from 1 to 2, not "), 0u) << error;
        } else {
            ASSERT_TRUE(stage.has_value()) << c.value << ": " << error;
            EXPECT_EQ(*stage, c.expected);
        }
    }
    // The largest values of the wide kinds survive, the first one past them does not.
    EXPECT_EQ(Refusal<uint64_t>("18446744073709551615", [](const Json& v) { return Integer<uint64_t>(v, "n"); }), "");
    // This is 2^64, one past the largest uint64_t. The next line tries 2^63, one past the largest
    // int64_t, and the last a floating-point value beyond it, since 2^63 is about 9.22e18.
    EXPECT_NE(Refusal<uint64_t>("1.8446744073709552e19", [](const Json& v) { return Integer<uint64_t>(v, "n"); }), "");
    EXPECT_NE(Refusal<int64_t>("9223372036854775808", [](const Json& v) { return Integer<int64_t>(v, "n"); }), "");
    EXPECT_NE(Refusal<int64_t>("9.3e18", [](const Json& v) { return Integer<int64_t>(v, "n"); }), "");
}

TEST(JsonFieldsTest, OtherKindsNameTheFieldAndWhatWasExpected) {
    struct Case {
        // The readers return different types, so each row wraps its own call and yields just the
        // message, which lets one loop check them all.
        std::function<std::string()> refusal;
        const char* message;
    };
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is refused as not
    // finite. The number 1 is not taken for true, nor a single value for a list.
    const Case cases[] = {
        {[] { return Refusal<float>("1e39", [](const Json& v) { return Number(v, "yaw"); }); },
         "Levels/Test.json: yaw must be a finite number, not 1e+39"},
        {[] { return Refusal<float>("\"north\"", [](const Json& v) { return Number(v, "yaw"); }); },
         "yaw must be a number, not \"north\""},
        {[] { return Refusal<float>("-0.5", [](const Json& v) { return Number(v, "radius", 0.0f, 100.0f); }); },
         "radius must be a number from 0 to 100, not -0.5"},
        {[] { return Refusal<bool>("1", [](const Json& v) { return Bool(v, "loop"); }); }, "loop must be true or false, not 1"},
        {[] { return Refusal<std::string>("{}", [](const Json& v) { return String(v, "name"); }); },
         "name must be a string, not an object"},
        {[] { return Refusal<size_t>("3", [](const Json& v) { return List(v, "keys").size(); }); }, "keys must be a list, not 3"},
    };
    for (const Case& c : cases) {
        const std::string refusal = c.refusal();
        EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
    }
    // A long value is cut short in the message.
    EXPECT_LT(Refusal<float>("\"" + std::string(500, 'x') + "\"", [](const Json& v) { return Number(v, "yaw"); }).size(), 100u);
}

TEST(JsonFieldsTest, AFileThatIsNotOneObjectSaysWhereItBreaks) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "Boards/X.json: not a JSON object: parse error at line 2, column 7"},
        {"[1, 2]", "Boards/X.json: not a JSON object, but a list"},
        {R"({"rx": 1e400})", "Boards/X.json: not a JSON object: number overflow parsing '1e400'"},
        {"\"\xff\xfe\"", "Boards/X.json: not a JSON object"},
        {"", "Boards/X.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The reader accepts whatever it is given, so a missing result can only come from the
        // checks made before it is called.
        auto out = ReadObject<int>(c.text, "Boards/X.json", error, [](const Json&) { return 1; });
        EXPECT_FALSE(out.has_value());
        // Only the start of the message is compared, which leaves the rest of the parser's own
        // wording open.
        EXPECT_EQ(error.find(c.message), 0u) << error;
    }
}

}  // namespace
}  // namespace fw::game::json
