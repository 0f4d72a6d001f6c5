#pragma once
// Fills the numbered places "{0}", "{1}", ... of a translated text with values.

#include <initializer_list>
#include <string>
#include <string_view>

namespace fw::core {

// A place without a value, or that is not a number in braces, stays as it is.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);
// The same into out (its text replaced, its memory kept): a kept buffer allocates nothing once big enough.
void FormatTextInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace fw::core
