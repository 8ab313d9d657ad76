// Broken module files: nothing loads, one debug line names the file (and, for text that is
// not JSON, the byte where reading stopped), and the inventory calls each one unreadable.

#include <gtest/gtest.h>

#include "../../tools/inventory/inventory.h"
#include "support/test_stage.h"

namespace {

const std::string kFolder = FIXTURES_DIR "/modules";

struct BrokenCase {
  const char* module;
  bool namesByte;  // a JSON syntax error has a byte position; a wrong shape has none
};

class BrokenModule : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenModule, LoadsAsNothingWithOneLineNamingTheFile) {
  const BrokenCase c = GetParam();
  testing_support::DebugLines debug;
  EXPECT_EQ(engine::Library::load(kFolder, c.module), nullptr);
  ASSERT_EQ(debug.lines.size(), 1u);
  const std::string& line = debug.lines[0];
  EXPECT_NE(line.find(std::string(c.module) + ".json"), std::string::npos) << line;
  if (c.namesByte) {
    EXPECT_NE(line.find("at byte "), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenModule,
                         ::testing::Values(BrokenCase{"truncated", true},
                                           BrokenCase{"not_json", true},
                                           BrokenCase{"wrong_shape", false},
                                           BrokenCase{"missing_symbol", false}));

TEST(BrokenModuleInventory, ReportsEachBrokenFileAsUnreadable) {
  testing_support::DebugLines quiet;
  std::vector<std::string> unreadable;
  for (const inventory::Line& line : inventory::take(kFolder)) {
    EXPECT_FALSE(line.ok());
    if (line.unreadable) unreadable.push_back(line.text());
  }
  EXPECT_EQ(unreadable,
            (std::vector<std::string>{"missing_symbol\tunreadable", "not_json\tunreadable",
                                      "truncated\tunreadable", "wrong_shape\tunreadable"}));
}

TEST(BrokenModuleInventory, AMissingFolderHasNothingToReport) {
  EXPECT_TRUE(inventory::take(kFolder + "/no-such-folder").empty());
}

}  // namespace
