// The application folder the build generates from the lesson data: every module the shell
// reaches exists and loads cleanly, the start-up screens hold the children the shell looks
// for, the inventory finds nothing missing, and the generator writes the same tree each run.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "../../tools/inventory/inventory.h"
#include "content/unit_titles.h"
#include "support/test_stage.h"

namespace {

namespace fs = std::filesystem;

// The tree under test is fixed when the test is compiled. The tests only read it, and the one that
// runs the generator writes to a temporary folder, so they can run in any order.
const std::string kApp = APP_DIR;

// Classes that modules already name but whose components are not written yet: the inventory
// may call these unknown. A name leaves the list when its component registers, so the
// inventory then holds it to its content check.
const std::set<std::string> kClassesStillToCome = {};

// Binary mode keeps the bytes as they are, which the comparison of two generated trees relies on.
// A file that cannot be opened gives an empty string rather than a failure, so a missing file
// shows up as a difference from any non-empty one.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::shared_ptr<engine::Library> loadQuietly(const std::string& module) {
  testing_support::DebugLines debug;
  auto lib = engine::Library::load(kApp, module);
  // The message calls front() on the lines, which is valid only when there is one; the macro
  // evaluates what is streamed into it only on failure, so an empty list is never asked. A failure
  // here does not stop the caller, which still gets the library or null and has to check it.
  EXPECT_TRUE(debug.lines.empty()) << module << ": " << debug.lines.front();
  return lib;
}

// Names of the children placed on `page` of a symbol.
std::set<std::string> childrenOnPage(const engine::Symbol& s, int page) {
  std::set<std::string> names;
  // Both ends of a placement's range count: one from 2 to 2 is absent from page 1, one from 1 to 2
  // is on both pages. Unnamed placements are left out, and a repeated name appears once.
  for (const engine::Placement& p : s.children)
    if (p.from <= page && page <= p.to && !p.name.empty()) names.insert(p.name);
  return names;
}

// Gives the first placement of that name whatever pages it stands on, or null. The pointer leads
// into the symbol's own list, so the library has to stay alive while it is used.
const engine::Placement* placement(const engine::Symbol& s, const std::string& name) {
  for (const engine::Placement& p : s.children)
    if (p.name == name) return &p;
  return nullptr;
}

TEST(GeneratedTree, EveryModuleTheShellReachesLoadsWithoutADebugLine) {
  // Four single modules, ten units of six sections and five stories: 4 + 60 + 5 = 69 paths.
  std::vector<std::string> expected = {"launcher", "intro", "menu",
                                       "contents/mainScenes/dictionary/dictionary"};
  for (int unit = 1; unit <= 10; ++unit)
    for (const char* section :
         {"conversation", "reading", "grammar", "activities", "review", "workbook"})
      expected.push_back("contents/mainScenes/units/unit" + std::to_string(unit) + "/" + section);
  for (int story = 1; story <= 5; ++story)
    expected.push_back("contents/mainScenes/story/story" + std::to_string(story));

  const std::vector<std::string> present = inventory::modulePaths(kApp);
  const std::set<std::string> presentSet(present.begin(), present.end());
  for (const std::string& module : expected)
    EXPECT_TRUE(presentSet.count(module)) << module << " was not generated";
  // Loads what is on disk rather than the expected list, so a module that no list names must load
  // without a debug line too.
  for (const std::string& module : present) EXPECT_NE(loadQuietly(module), nullptr) << module;
}

struct ScreenCase {
  const char* module;
  const char* symbol;  // the start clip's symbol
  const char* startClip;
  const char* className;
  int pages;
  std::vector<std::string> pageOneChildren;
};

class ShellScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ShellScreen, RootHoldsTheStartClipWithItsChildren) {
  const ScreenCase& c = GetParam();
  auto lib = loadQuietly(c.module);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->stageWidth(), 1024);
  EXPECT_EQ(lib->stageHeight(), 768);
  const engine::Symbol* root = lib->symbol(lib->rootSymbol());
  ASSERT_NE(root, nullptr);
  const engine::Placement* start = placement(*root, c.startClip);
  ASSERT_NE(start, nullptr) << c.startClip;
  // The start clip has to stand on the root's first page; a range such as 2 to 3 fails.
  EXPECT_TRUE(start->from <= 1 && 1 <= start->to);
  EXPECT_EQ(start->symbol, c.symbol);

  // Looked up by the expected name, not by the placement's, so the checks below still run when the
  // two differ.
  const engine::Symbol* s = lib->symbol(c.symbol);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->className, c.className);
  EXPECT_EQ(s->pages, c.pages);
  // Only the listed names are required; further children on page 1 pass.
  const std::set<std::string> names = childrenOnPage(*s, 1);
  for (const std::string& child : c.pageOneChildren)
    EXPECT_TRUE(names.count(child)) << c.symbol << " lacks " << child;
}

INSTANTIATE_TEST_SUITE_P(
    StartUp, ShellScreen,
    ::testing::Values(
        ScreenCase{
            "launcher", "mainScene", "mainScene_mc", "mainScene", 1, {"preloader", "loadingTxt"}},
        ScreenCase{"intro",
                   "MainIntro",
                   "mainIntro_mc",
                   "MainIntro",
                   2,
                   {"intro_image", "introTitle", "skip_btn", "countact_mc"}},
        ScreenCase{
            "menu",
            "U1menu",
            "mainMenu_mc",
            "U1menu",
            2,
            {"btnUnit0", "btnUnit1", "btnUnit2", "btnUnit3", "btnUnit4", "btnUnit5", "btnUnit6",
             "btnUnit7", "btnUnit8", "btnUnit9", "btnUnit10", "btnUnit11", "btnUnit12"}}));

TEST(GeneratedTree, LauncherIsClassedAndItsPreloaderHasAPagePerPercent) {
  auto lib = loadQuietly("launcher");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->symbol(lib->rootSymbol())->className, "Launcher");
  const engine::Placement* pre = placement(*lib->symbol("mainScene"), "preloader");
  ASSERT_NE(pre, nullptr);
  // The count is exact, so 99 or 101 pages fail, while the text below need only exist, whatever it
  // says.
  EXPECT_EQ(lib->pageCount(pre->symbol), 100);
  const engine::Placement* txt = placement(*lib->symbol("mainScene"), "loadingTxt");
  ASSERT_NE(txt, nullptr);
  EXPECT_TRUE(txt->text.has_value());
}

TEST(GeneratedTree, IntroStartsWithThePictureFlatAndTheContactPanelTransparent) {
  auto lib = loadQuietly("intro");
  ASSERT_NE(lib, nullptr);
  const engine::Symbol& intro = *lib->symbol("MainIntro");
  // Only the upper bound is checked here and for alpha below, so the generator may change the
  // exact starting values as long as they stay under 1.
  EXPECT_LT(placement(intro, "intro_image")->scaleY, 1);
  const engine::Placement& contact = *placement(intro, "countact_mc");
  EXPECT_LT(contact.alpha, 1);
  const std::set<std::string> buttons = childrenOnPage(*lib->symbol(contact.symbol), 1);
  // Unlike the screen cases above, this compares the whole set: a third named child on page 1
  // fails.
  EXPECT_EQ(buttons, (std::set<std::string>{"website_mc", "aboutus_mc"}));
}

TEST(GeneratedTree, MenuButtonsShowTheTitlesOfTheTableAndTheUnitNumbers) {
  auto lib = loadQuietly("menu");
  ASSERT_NE(lib, nullptr);
  const engine::Symbol& menu = *lib->symbol("U1menu");
  // Covers the ten unit buttons only, not the last three. Button indexes start at 0 and the shown
  // numbers at 1, so btnUnit0 carries the first title and "1".
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("btnUnit" + std::to_string(i));
    const engine::Symbol* button =
        lib->symbol(placement(menu, "btnUnit" + std::to_string(i))->symbol);
    ASSERT_NE(button, nullptr);
    const engine::Placement* title = placement(*button, "unitTxt");
    const engine::Placement* number = placement(*button, "txt");
    ASSERT_TRUE(title && title->text && number && number->text);
    EXPECT_EQ(title->text->text, courseware::content::unitTitles()[i]);
    EXPECT_EQ(number->text->text, std::to_string(i + 1));
  }
}

TEST(GeneratedTree, InventoryFindsNothingMissingBeyondClassesStillToCome) {
  testing_support::DebugLines quiet;
  const auto lines = inventory::take(kApp);
  EXPECT_FALSE(lines.empty());
  for (const inventory::Line& line : lines) {
    if (line.ok()) continue;
    // A listed class is excused only when "unknown class" is the single thing missing; any further
    // gap still fails. While the set is empty, each line that is not ok fails.
    const bool stillToCome = kClassesStillToCome.count(line.className) &&
                             line.missing == std::vector<std::string>{"unknown class"};
    EXPECT_TRUE(stillToCome) << line.text();
  }
}

TEST(GeneratedTree, SpeechListNamesEachMp3OnceInOrder) {
  std::istringstream tsv(readFile(kApp + "/speech.tsv"));
  std::vector<std::string> paths;
  std::string line;
  while (std::getline(tsv, line)) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    // After the path, pairs of a voice and its text.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t') % 2, 0) << line;
    const std::string path = line.substr(0, tab);
    EXPECT_EQ(path.substr(path.size() - 4), ".mp3") << line;
    EXPECT_EQ(line.find("\t\t"), std::string::npos) << "an empty voice or text: " << line;
    EXPECT_NE(line.back(), '\t') << "no text for " << path;
    paths.push_back(path);
  }
  EXPECT_TRUE(std::is_sorted(paths.begin(), paths.end()));
  // Equal paths are neighbours only in a sorted list, so this check and the binary searches below
  // depend on the order checked just before.
  EXPECT_EQ(std::adjacent_find(paths.begin(), paths.end()), paths.end());
  for (const char* expected : {"sounds/main/add.mp3", "sounds/pracrice/add1-a.mp3",
                               "contents/mainScenes/units/unit6/sounds/review/add2.mp3",
                               "contents/mainScenes/units/unit10/sounds/main/word0.mp3"})
    EXPECT_TRUE(std::binary_search(paths.begin(), paths.end(), expected)) << expected;
}

TEST(GeneratedTree, GeneratorWritesTheSameTreeOnEveryRun) {
  const fs::path again =
      fs::temp_directory_path() / ("courseware-generate-" + std::to_string(::getpid()));
  // Process numbers come round again, and a leftover file in a folder of the same name would be
  // counted and compared as if just generated.
  fs::remove_all(again);
  const std::string command = std::string("\"") + BUILD_DIR + "/courseware-generate\" \"" +
                              FIXTURES_DIR + "/../../app\" \"" + again.string() + "\" >/dev/null";
  // Stops here on failure, because walking a folder that was never made would throw.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(again))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), again).generic_string());
  // Keeps the loop below from passing on a nearly empty tree.
  EXPECT_GE(files.size(), 70u);
  // Goes one way only: files that exist just in the application folder, such as recorded sounds
  // added later, are not compared. Comparing inside EXPECT_TRUE keeps whole file contents out of
  // the failure message.
  for (const std::string& f : files)
    EXPECT_TRUE(readFile(again / f) == readFile(fs::path(kApp) / f)) << f << " differs";
  fs::remove_all(again);
}

}  // namespace
