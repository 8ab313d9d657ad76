#pragma once
// Paths that content names (modules, pictures, sounds) stay inside the folder they are
// relative to: one check serves them all.

#include <optional>
#include <string>

namespace engine {

// `relative` joined to `folder`, resolved by its own components ("." and empty ones dropped,
// ".." stepping back), or nothing when it is empty, absolute, names a drive, holds a NUL,
// or would climb out of the folder.
std::optional<std::string> pathInside(const std::string& folder, const std::string& relative);

}  // namespace engine
