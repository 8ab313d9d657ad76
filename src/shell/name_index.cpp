/*
 * Reads the number behind a prefix digit by digit: "btnTab12" with prefix "btnTab" goes from 1 to
 * 1 * 10 + 2 = 12, while "btnTab" alone gives none.
 */
#include "shell/name_index.h"

namespace courseware {

std::optional<int> indexAfterPrefix(const std::string& name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  if (rest.size() > 9) return std::nullopt;  // would not fit an int
  int value = 0;
  for (char ch : rest) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

}  // namespace courseware
