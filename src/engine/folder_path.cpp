/*
 * Joins a relative name to a folder by splitting it at either kind of slash and keeping the parts
 * on a stack, so the result has no dot components left.
 */
#include "engine/folder_path.h"

#include <algorithm>
#include <vector>

namespace engine {

std::optional<std::string> pathInside(const std::string& folder, const std::string& relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\' ||
      relative.find(':') != std::string::npos || relative.find('\0') != std::string::npos)
    return std::nullopt;
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= relative.size()) {
    const size_t slash = std::min(relative.find_first_of("/\\", from), relative.size());
    const std::string part = relative.substr(from, slash - from);
    if (part == "..") {
      // Judged step by step: "a/../../b" is refused at its second "..", even though a further part
      // follows.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = slash + 1;
  }
  if (parts.empty()) return std::nullopt;
  std::string file = folder;
  for (const auto& part : parts) file += "/" + part;
  return file;
}

}  // namespace engine
