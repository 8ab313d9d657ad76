// Module files and slots: parsing errors, progress and completion order, unloading.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/module_slot.h"
#include "support/test_stage.h"

namespace {

using engine::ModuleSlot;

// These tests feed JSON module text to the parser and to a ModuleSlot, and check what is reported
// and when. Progress reports, component set-ups and completion all append to this one list, so
// their relative order can be compared. The list is static because the engine creates the
// recording component from the module file and hands it no reference to the fixture; SlotTest
// clears it before each test. A slot's load does nothing inside the call, so a test has to tick or
// advance the stage before looking at results.
std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

class SetUpRecorder : public engine::Component {
 public:
  using Component::Component;
  // The line names the symbol, page and module path, which shows that the component knows which
  // module file it came from.
  void onEnterPage(int page) override {
    events().push_back("setup " + symbolName() + " page " + std::to_string(page) + " in " +
                       modulePath());
  }
};
// The name registered here is what the "class" entry in the JSON below refers to.
COURSEWARE_COMPONENT(SetUpRecorder);

// Stands for content that runs the program out of memory while its module is built.
class OutOfMemory : public engine::Component {
 public:
  explicit OutOfMemory(engine::Clip& c) : Component(c) { throw std::bad_alloc(); }
};
COURSEWARE_COMPONENT(OutOfMemory);

const char* kChild = R"({"stage":{"width":800,"height":600},"root":"Root","symbols":[
  {"name":"Start","class":"SetUpRecorder","shape":[{"fill":"#000000"},{"rect":[0,0,5,5]}]},
  {"name":"Root","children":[{"name":"start_mc","symbol":"Start"}]}]})";

// A module whose symbols S0 .. S<n> each hold an instance of the next.
std::string nestedChain(int n) {
  std::string syms;
  for (int i = 0; i < n; ++i)
    syms += R"({"name":"S)" + std::to_string(i) + R"(","children":[{"symbol":"S)" +
            std::to_string(i + 1) + R"("}]},)";
  return R"({"root":"S0","symbols":[)" + syms + R"({"name":"S)" + std::to_string(n) + R"("}]})";
}

// A root holding `instances` instances of a symbol of `children` plain children.
std::string wide(int instances, int children) {
  std::string kids, plain;
  for (int i = 0; i < instances; ++i) kids += std::string(i ? "," : "") + R"({"symbol":"B"})";
  for (int i = 0; i < children; ++i) plain += std::string(i ? "," : "") + "{}";
  return R"({"root":"R","symbols":[{"name":"R","children":[)" + kids +
         R"(]},{"name":"B","children":[)" + plain + "]}]}";
}

// A root holding `instances` instances of a symbol whose data is a list of `values` numbers.
std::string copiedData(int instances, int values) {
  std::string kids, list;
  for (int i = 0; i < instances; ++i) kids += std::string(i ? "," : "") + R"({"symbol":"B"})";
  for (int i = 0; i < values; ++i) list += std::string(i ? "," : "") + "1";
  return R"({"root":"R","symbols":[{"name":"R","children":[)" + kids +
         R"(]},{"name":"B","data":{"list":[)" + list + "]}}]}";
}

TEST(ModuleFiles, MalformedFilesAreMissingModulesWithOneDebugLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* expectedPart;
  };
  const Case cases[] = {
      {"truncated", R"({"root":"R","symbols":[{"name":)", "at byte"},
      {"not JSON", "hello", "at byte 1"},
      {"wrong shape", R"({"root":"R","symbols":{}})", "symbols"},
      {"missing root", R"({"root":"R","symbols":[]})", "root symbol"},
      {"child of a missing symbol",
       R"({"root":"R","symbols":[{"name":"R","children":[{"symbol":"X"}]}]})", "missing symbol"},
      {"number too large", R"({"root":"R","symbols":[{"name":"R","pages":2e308}]})",
       "number 2e308 out of range at byte 48"},
      {"bad colour", R"({"root":"R","symbols":[{"name":"R","shape":[{"fill":"red"}]}]})", "colour"},
      {"nested too deeply",
       R"({"root":"R","symbols":[{"name":"R","data":{"a":)" + std::string(300, '[') +
           std::string(300, ']') + "}}]}",
       "deeper than 256 levels"},
      {"unknown shape operation",
       R"({"root":"R","symbols":[{"name":"R","shape":[{"spiral":)" + std::string(200, '[') +
           std::string(200, ']') + "}]}]}",
       "unknown shape operation \"spiral\""},
      {"shape beyond the limit",
       R"({"root":"R","symbols":[{"name":"R","shape":[{"rect":[0,0,1e300,5]}]}]})", "the limit"},
      {"symbol holding two of itself",
       R"({"root":"R","symbols":[{"name":"R","children":[{"symbol":"R"},{"symbol":"R"}]}]})",
       "holds an instance of itself"},
      {"symbols nested too deeply", nestedChain(60), "nest more than 48 deep"},
      {"too many clips", wide(300, 400), "makes more than 100000 clips"},
      {"data copied into too many clips", copiedData(2000, 20000), "takes more than 256 MB"},
  };
  for (const auto& c : cases) {
    testing_support::DebugLines lines;
    auto lib = testing_support::parseModule(c.text, "broken");
    EXPECT_FALSE(lib) << c.what;
    ASSERT_EQ(lines.lines.size(), 1u) << c.what;
    EXPECT_NE(lines.lines[0].find("broken.json"), std::string::npos) << lines.lines[0];
    EXPECT_NE(lines.lines[0].find(c.expectedPart), std::string::npos) << lines.lines[0];
  }
}

// Instances nest exactly as deep as the limit allows, the innermost with all it draws; one
// level more is refused when the file is read.
TEST(ModuleFiles, InstancesNestToTheLimitWithTheirInnermostShape) {
  auto chain = [](int n) {
    std::string text = nestedChain(n);
    const std::string last = R"({"name":"S)" + std::to_string(n) + R"("})";
    text.replace(text.find(last), last.size(),
                 R"({"name":"S)" + std::to_string(n) +
                     R"(","children":[{"name":"dot","shape":[{"rect":[0,0,1,1]}]}]})");
    return text;
  };
  testing_support::DebugLines lines;
  auto lib = testing_support::parseModule(chain(engine::limits::kMaxNesting));
  ASSERT_TRUE(lib);
  engine::Stage stage;
  engine::ClipPtr root = lib->create(stage, "S0");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->findDescendant("dot"));
  EXPECT_TRUE(lines.lines.empty()) << lines.lines[0];
  EXPECT_FALSE(testing_support::parseModule(chain(engine::limits::kMaxNesting + 1)));
}

// 1e300 still fits in a double, so it is cut to the limit of 10000 pages; 2e308 in the cases above
// does not fit and makes the file malformed.
TEST(ModuleFiles, HugeNumbersAreClamped) {
  auto lib = testing_support::parseModule(
      R"({"root":"R","symbols":[{"name":"R","pages":1e300,"children":[{"name":"c","from":-5,"to":1e20}]}]})");
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->pageCount("R"), 10000);
}

class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    // The file must exist before a test calls load("child"), which finds it by its name without
    // the extension.
    app.write("child.json", kChild);
    owner = engine::Clip::create(&stage, "owner");
    stage.root().addChild(owner);
  }
  // The slot is attached to the owner before any load, and its callbacks write to the same list as
  // the components.
  std::shared_ptr<ModuleSlot> makeSlot() {
    auto slot = ModuleSlot::create(&stage);
    owner->addChild(slot);
    slot->onProgress("loaderProgress", [](uint64_t done, uint64_t total) {
      events().push_back("progress " + std::to_string(done) + "/" + std::to_string(total));
    });
    slot->onComplete("mediaLoaded", [] { events().push_back("complete"); });
    return slot;
  }
  // The folder is declared before the stage because members are initialised in that order and the
  // stage takes its path.
  testing_support::TempAppFolder app;
  engine::Stage stage{engine::StageConfig{app.path()}};
  engine::ClipPtr owner;
};

TEST_F(SlotTest, ProgressThenSetUpsThenCompletionEachInALaterDispatch) {
  auto slot = makeSlot();
  slot->load("child");
  EXPECT_TRUE(events().empty()) << "nothing happens inside the call";
  stage.tick();
  stage.tick();
  ASSERT_EQ(events().size(), 4u);
  const std::string total = std::to_string(std::string(kChild).size());
  // The first report comes at half the file's bytes, rounded down by the integer division, and the
  // second at the full size.
  EXPECT_EQ(events()[0], "progress " + std::to_string(std::stoul(total) / 2) + "/" + total);
  EXPECT_EQ(events()[1], "progress " + total + "/" + total);
  EXPECT_EQ(events()[2], "setup Start page 1 in child");
  EXPECT_EQ(events()[3], "complete");
  ASSERT_TRUE(slot->content());
  EXPECT_TRUE(slot->content()->child("start_mc"));
}

TEST_F(SlotTest, MissingModuleLeavesTheSlotEmptyWithoutCompletion) {
  testing_support::DebugLines lines;
  auto slot = makeSlot();
  slot->load("nothing/here");
  stage.advance(1);
  EXPECT_FALSE(slot->content());
  // Only completion is ruled out here; progress reports for a missing file would not fail the
  // test.
  EXPECT_EQ(std::count(events().begin(), events().end(), "complete"), 0);
  EXPECT_TRUE(lines.any("nothing/here.json"));
}

TEST_F(SlotTest, RunningOutOfMemoryWhileBuildingLoadsNothingAndTheStageGoesOn) {
  app.write("hungry.json", R"({"root":"R","symbols":[{"name":"R","children":[
      {"name":"a","symbol":"A"}]},{"name":"A","class":"OutOfMemory"}]})");
  testing_support::DebugLines lines;
  auto hungry = makeSlot();
  hungry->load("hungry");
  stage.advance(1);
  EXPECT_FALSE(hungry->content());
  EXPECT_EQ(std::count(events().begin(), events().end(), "complete"), 0);
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_NE(lines.lines[0].find("hungry"), std::string::npos) << lines.lines[0];
  auto next = makeSlot();
  next->load("child");
  stage.advance(1);
  EXPECT_TRUE(next->content()) << "the next module loads";
}

TEST_F(SlotTest, UnloadingDuringALoadAbandonsIt) {
  auto slot = makeSlot();
  slot->load("child");
  // One tick lets the first progress report through, so the discard falls in the middle of the
  // load.
  stage.tick();
  slot->discard();
  stage.advance(1);
  EXPECT_EQ(events().size(), 1u) << "only the first progress report came";
  EXPECT_EQ(owner->numChildren(), 0);
}

TEST_F(SlotTest, HandlerInsideTheModuleMayUnloadIt) {
  auto slot = makeSlot();
  slot->load("child");
  // Six frames are more than the two ticks a load needs, so the content is there.
  stage.advance(0.2);
  auto start = slot->content()->child("start_mc");
  ASSERT_TRUE(start);
  start->on(engine::EventType::Click, "onReturn", [&](engine::Event&) {
    // Discarding the slot also discards the clip whose handler is running. The line after it must
    // still execute, and the local pointer keeps that clip readable for the checks below.
    slot->discard();
    events().push_back("after unload");
  });
  stage.mouseDown(2, 2);
  stage.mouseUp(2, 2);
  EXPECT_EQ(events().back(), "after unload");
  EXPECT_TRUE(start->discarded());
  EXPECT_EQ(owner->numChildren(), 0);
}

}  // namespace
