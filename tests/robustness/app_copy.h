#pragma once
// A private copy of the generated application folder for one test, and whole-file helpers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace robustness {

namespace fs = std::filesystem;

inline std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void spit(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Removed at the end of the test; named after it, since ctest runs tests in parallel.
class AppCopy {
 public:
  AppCopy() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    path_ =
        fs::temp_directory_path() / ("courseware-bad-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(path_);
    fs::copy(APP_DIR, path_, fs::copy_options::recursive);
  }
  ~AppCopy() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  AppCopy(const AppCopy&) = delete;
  AppCopy& operator=(const AppCopy&) = delete;
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

}  // namespace robustness
