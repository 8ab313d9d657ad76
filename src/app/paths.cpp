/*
 * Resolves the executable through /proc/self/exe, or makes argv0 absolute when that link cannot be
 * read, then takes its parent folder.
 */
#include "app/paths.h"

#include <filesystem>

namespace app {

std::string programFolder(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::absolute(argv0 ? argv0 : ".", ec);
  return exe.parent_path().string();
}

std::string defaultAppFolder(const char* argv0) {
  return programFolder(argv0) + "/app";
}

}  // namespace app
