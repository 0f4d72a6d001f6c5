/*
 * Copies a pattern in one pass, putting values in place of numbered braces.
 */
#include "core/TextFormat.h"

namespace fw::core {

std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    FormatTextInto(out, pattern, values);
    return out;
}

// Neither the pattern nor a value may view the text of out, which is cleared first.
void FormatTextInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> values) {
    out.clear();
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i + 1);
            // Allows one to three characters between the braces: {12} passes, {} and {1234} stay
            // as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                size_t index = 0;
                bool digits = true;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < values.size()) {
                    out += values.begin()[index];
                    // Goes on behind the place, so braces inside a value are not filled.
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is given up, so {{0} still fills its inner place.
        out += pattern[i++];
    }
}

}  // namespace fw::core
