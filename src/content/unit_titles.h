#pragma once
// The titles of the ten units, in unit order: the menu and the unit tab bar both show them.

#include <array>
#include <string>

namespace courseware::content {

constexpr int kUnitCount = 10;

// Entry i is the title of unit i + 1.
const std::array<std::string, kUnitCount>& unitTitles();

}  // namespace courseware::content
