// Every text of the generated course writes its apostrophes one way, the straight one, so
// that a curly "Let’s" never stands beside a straight "Let's".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Apostrophes, NoModuleOfTheCourseHoldsACurlyOne) {
  std::vector<std::string> curly;
  int modules = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(APP_DIR)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    ++modules;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    for (const char* mark : {"\u2019", "\u2018", "\\u2019", "\\u2018"})
      if (text.find(mark) != std::string::npos) curly.push_back(e.path().string());
  }
  EXPECT_GT(modules, 60);
  for (const std::string& file : curly) ADD_FAILURE() << file << " holds a curly apostrophe";
}

}  // namespace
