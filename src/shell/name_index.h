#pragma once
// Buttons are named a prefix and a number ("btnUnit10", "btnTab5"); handlers read the number
// back from the pressed button's name.

#include <optional>
#include <string>
#include <string_view>

namespace courseware {

// The number formed by all the characters after `prefix`; none when the name does not start
// with the prefix or the rest is not a whole number of digits.
std::optional<int> indexAfterPrefix(const std::string& name, std::string_view prefix);

}  // namespace courseware
