// Pages: identity across pages, set-up order, page scripts, clamping and playing on.
#include <gtest/gtest.h>

#include "engine/component.h"
#include "support/test_stage.h"

namespace {

// These tests build clips from a small JSON module and follow them from page to page.
// PageRecorder, attached to the symbols through their "class" entry, writes a line here each time
// its clip enters a page, so the journal shows both which clips were set up and in what order. The
// fixture empties the journal before each test, and tests empty it again between steps to look at
// one page change alone. A root made with build must be entered before its page scripts run.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Records every page it enters, with its clip's name.
class PageRecorder : public engine::Component {
 public:
  using Component::Component;
  // The number is the clip's own page, not its parent's: a leaf created on the root's page 2
  // reports 1.
  void onEnterPage(int page) override {
    journal().push_back(clip().name() + ":" + std::to_string(page));
  }
};
COURSEWARE_COMPONENT(PageRecorder);

// Root covers the three kinds of placement. A child without a range is on all pages, one with only
// "from" is on that single page, and one with "from" and "to" spans both ends.
const char* kModule = R"({
  "root": "Root",
  "symbols": [
    {"name": "Leaf", "class": "PageRecorder", "shape": [{"fill": "#ff0000"}, {"rect": [0,0,10,10]}]},
    {"name": "Root", "class": "PageRecorder", "pages": 3, "children": [
      {"name": "always", "symbol": "Leaf"},
      {"name": "first", "symbol": "Leaf", "from": 1},
      {"name": "secondThird", "symbol": "Leaf", "from": 2, "to": 3}
    ]},
    {"name": "Looper", "class": "PageRecorder", "pages": 3, "plays": true}
  ]})";

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  engine::Stage stage;
};

TEST_F(PagesTest, ChildrenSetUpBeforeThePageScriptAndSpanningChildrenStay) {
  auto lib = testing_support::parseModule(kModule);
  ASSERT_TRUE(lib);
  auto root = lib->build(stage, "Root", 1);
  stage.root().addChild(root);
  root->enter();
  // Children come in placement order and the root last, so a page script can rely on the children
  // being set up.
  EXPECT_EQ(journal(), (std::vector<std::string>{"always:1", "first:1", "Root:1"}));
  auto always = root->child("always");

  journal().clear();
  root->gotoPage(2);
  // "always" is missing from the journal because it stays in place and is not set up again; only
  // the new child and the root enter.
  EXPECT_EQ(journal(), (std::vector<std::string>{"secondThird:1", "Root:2"}));
  EXPECT_EQ(root->child("always"), always) << "a child on both pages is the same object";
  EXPECT_EQ(root->child("first"), nullptr);
  stage.tick();  // component of "first" is destroyed at the end of the dispatch

  journal().clear();
  root->gotoPage(2);
  EXPECT_TRUE(journal().empty()) << "showing the page already shown does nothing";
  // Page numbers out of range are clamped to the nearest end, so 99 gives 3 and -4 gives 1.
  root->gotoPage(99);
  EXPECT_EQ(root->currentPage(), 3);
  root->gotoPage(-4);
  EXPECT_EQ(root->currentPage(), 1);
  EXPECT_NE(root->child("first"), nullptr) << "coming back creates the child afresh";
}

TEST_F(PagesTest, ChildAddedByCodePersistsAndPlacedChildrenKeepTheirOrder) {
  auto lib = testing_support::parseModule(kModule);
  auto root = lib->build(stage, "Root", 1);
  stage.root().addChild(root);
  root->enter();
  auto extra = engine::Clip::create(&stage, "extra");
  // The extra clip belongs to no page, so page changes must neither remove it nor move it from
  // index 0.
  root->addChildAt(extra, 0);
  root->gotoPage(2);
  root->gotoPage(1);
  EXPECT_EQ(root->child("extra"), extra);
  EXPECT_EQ(root->childIndex(extra.get()), 0);
  // "first" is created anew on the way back and must take its place after "always", as in the
  // module.
  EXPECT_LT(root->childIndex(root->child("always").get()),
            root->childIndex(root->child("first").get()));
}

TEST_F(PagesTest, PlayingClipAdvancesEveryTickAndWraps) {
  auto lib = testing_support::parseModule(kModule);
  auto looper = lib->create(stage, "Looper", 1);
  stage.root().addChild(looper);
  std::vector<int> pages;
  for (int i = 0; i < 4; ++i) {
    stage.tick();
    pages.push_back(looper->currentPage());
  }
  // From page 1 the four ticks show 2 and 3, wrap to 1, then show 2 again.
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 1, 2}));
  looper->stop();
  stage.tick();
  EXPECT_EQ(looper->currentPage(), 2);
  // The last journal line confirms that no page was entered after the stop.
  EXPECT_EQ(journal().back(), "Looper:2");
}

TEST_F(PagesTest, SymbolThatHoldsItselfIsRefusedWithADebugLine) {
  testing_support::DebugLines lines;
  auto lib = testing_support::parseModule(
      R"({"root":"A","symbols":[{"name":"A","children":[{"name":"a","symbol":"A"}]}]})");
  EXPECT_FALSE(lib);
  EXPECT_EQ(lines.lines.size(), 1u);
  EXPECT_TRUE(lines.any("holds an instance of itself"));
}

}  // namespace
