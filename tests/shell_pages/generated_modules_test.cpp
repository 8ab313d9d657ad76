// The generated section, story and dictionary modules as a pupil meets them: the strip at the
// top of the stage stays free for the tab bar that loads them, and every container with a
// turner starts with back dimmed and next usable.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/module.h"
#include "engine/stage.h"

namespace {

std::vector<std::string> sharedModules() {
  std::vector<std::string> paths;
  for (int unit = 1; unit <= 10; ++unit)
    for (const char* s : {"conversation", "reading", "grammar", "activities", "review", "workbook"})
      paths.push_back("contents/mainScenes/units/unit" + std::to_string(unit) + "/" + s);
  for (int story = 1; story <= 5; ++story)
    paths.push_back("contents/mainScenes/story/story" + std::to_string(story));
  paths.push_back("contents/mainScenes/dictionary/dictionary");
  return paths;
}

// A module's root built on `stage` and entered, as a slot shows it; null when it does not load.
// The library stays with the root for as long as the test keeps it.
struct Entered {
  std::shared_ptr<engine::Library> lib;
  engine::ClipPtr root;
};
Entered enterModule(engine::Stage& stage, const std::string& path) {
  Entered e{engine::Library::load(APP_DIR, path), nullptr};
  if (!e.lib) return e;
  e.root = e.lib->build(stage, e.lib->rootSymbol(), stage.newModuleId());
  if (e.root)
    stage.dispatch([&] {
      stage.root().addChild(e.root);
      e.root->enter();
    });
  return e;
}

TEST(GeneratedModules, LeaveTheTabStripFreeAndStartWithBackDimmed) {
  for (const std::string& path : sharedModules()) {
    SCOPED_TRACE(path);
    engine::Stage stage(engine::StageConfig{APP_DIR});
    const Entered module = enterModule(stage, path);
    ASSERT_TRUE(module.root);
    const engine::ClipPtr& root = module.root;
    for (double x : {4.0, 300.0, 512.0, 1020.0})
      for (double y : {2.0, 30.0, 59.0})
        EXPECT_TRUE(stage.objectsUnderPoint({x, y}).empty()) << "drawn at " << x << ", " << y;
    engine::ClipPtr back = root->findDescendant("back_mc");
    engine::ClipPtr next = root->findDescendant("next_mc");
    if (back && next) {
      EXPECT_FALSE(back->mouseEnabled());
      EXPECT_DOUBLE_EQ(back->colorTransform().brightness, -0.3);
      EXPECT_TRUE(next->mouseEnabled());
      EXPECT_EQ(next->parent()->totalPages() >= 2, true) << "a turner with one page";
    }
  }
}

// The round next button turns the page from inside its circle only: a click in the corner
// of its box, about 12 pixels beyond the circle, does nothing.
TEST(GeneratedModules, TheRoundNextButtonTakesClicksInsideItsCircleOnly) {
  engine::Stage stage(engine::StageConfig{APP_DIR});
  const Entered module = enterModule(stage, "contents/mainScenes/units/unit3/activities");
  ASSERT_TRUE(module.root);
  const engine::ClipPtr& root = module.root;
  engine::ClipPtr next = root->findDescendant("next_mc");
  ASSERT_TRUE(next);
  engine::Clip* pages = next->parent();
  const engine::Rect box = next->bounds(nullptr);
  auto clickAt = [&](double x, double y) {
    stage.mouseMove(x, y);
    stage.mouseDown(x, y);
    stage.mouseUp(x, y);
  };
  clickAt(box.x + 3, box.y + 3);
  EXPECT_EQ(pages->currentPage(), 1) << "a click in the corner of the button's box";
  clickAt(box.x + box.width / 2, box.y + box.height / 2);
  EXPECT_EQ(pages->currentPage(), 2) << "a click in the middle";
}

}  // namespace
