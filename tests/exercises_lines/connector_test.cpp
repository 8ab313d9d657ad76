// The connectors of the line-matching exercise: following a dragged item tick by tick, what a
// drop leaves, what the check and again clear, and where init puts them among the children.

#include <gtest/gtest.h>

#include "content/line_rows.h"
#include "line_fixture.h"

namespace {

using courseware::content::kSectionLineColour;
using courseware::content::unitModulePath;
using lines_test::Layout;
using lines_test::LineFixture;
using lines_test::Stroke;
using lines_test::strokeOf;

// Unit 1 review exe_c: pairs 0..4, connector layer 10, checkAnswer kind.
Layout review(int artwork = 0) {
  return Layout{unitModulePath(1, "review"), "exe_c", {0, 1, 2, 3, 4}, artwork};
}

void expectSegment(const std::optional<Stroke>& s, engine::Point from, engine::Point to) {
  ASSERT_TRUE(s) << "no stroke";
  EXPECT_DOUBLE_EQ(s->width, 3);
  EXPECT_EQ(s->colour, kSectionLineColour);
  EXPECT_DOUBLE_EQ(s->alpha, 1);
  EXPECT_DOUBLE_EQ(s->from.x, from.x);
  EXPECT_DOUBLE_EQ(s->from.y, from.y);
  EXPECT_DOUBLE_EQ(s->to.x, to.x);
  EXPECT_DOUBLE_EQ(s->to.y, to.y);
}

void solveAll(LineFixture& f) {
  for (int k : f.layout.pairs) {
    f.dropOn(k, k);
    f.stage.tick();
  }
}

TEST(LineConnectors, TheLineFollowsTheDraggedItemOnEachTick) {
  LineFixture f(review());
  EXPECT_FALSE(f.exercise().redrawHooked());  // nothing is redrawn before the first grab
  f.grab(2);
  EXPECT_TRUE(f.exercise().redrawHooked());
  EXPECT_FALSE(f.stroke(2));  // hooked, but no tick yet
  f.moveTo({150, 200});
  f.stage.tick();
  expectSegment(f.stroke(2), f.home(2), {150, 200});
  f.moveTo({250, 120});
  EXPECT_DOUBLE_EQ(f.stroke(2)->to.x, 150);  // a move alone draws nothing
  f.stage.tick();
  expectSegment(f.stroke(2), f.home(2), {250, 120});
  EXPECT_FALSE(f.stroke(0));
  f.release();
}

TEST(LineConnectors, ADropDrawsNothingUntilTheNextTick) {
  LineFixture f(review());
  f.grab(1);
  f.moveTo({300, 100});
  f.stage.tick();
  f.moveTo({410, 65});  // over drop1
  f.release();
  ASSERT_DOUBLE_EQ(f.item(1).x(), 400);  // snapped
  expectSegment(f.stroke(1), f.home(1), {300, 100});
  f.stage.tick();
  expectSegment(f.stroke(1), f.home(1), f.slotPoint(1));
  EXPECT_TRUE(f.exercise().redrawHooked());  // a drop leaves the redraw hooked
}

TEST(LineConnectors, AMissDropLeavesAZeroLengthLineAtHome) {
  LineFixture f(review());
  f.grab(3);
  f.moveTo({600, 500});
  f.stage.tick();
  f.release();
  f.stage.tick();
  expectSegment(f.stroke(3), f.home(3), f.home(3));

  // Moved from one slot to another: the line ends at the new slot, the first is free again.
  f.dropOn(3, 0);
  f.stage.tick();
  f.dropOn(3, 4);
  f.stage.tick();
  expectSegment(f.stroke(3), f.home(3), f.slotPoint(4));
  EXPECT_TRUE(f.exercise().slotFree(f.slot(0)));
}

TEST(LineConnectors, TwoItemsKeepSeparateLines) {
  LineFixture f(review());
  f.dropOn(0, 0);
  f.stage.tick();
  f.grab(1);
  f.moveTo({200, 50});
  f.stage.tick();
  expectSegment(f.stroke(0), f.home(0), f.slotPoint(0));
  expectSegment(f.stroke(1), f.home(1), {200, 50});
  EXPECT_EQ(f.exercise().lineSpriteClip(), &f.lineOf(1));
  f.release();
}

TEST(LineConnectors, AWrongCheckClearsOnlyTheWrongItemsLinesAndStopsTheRedraw) {
  LineFixture f(review());
  f.dropOn(0, 0);
  f.stage.tick();
  f.dropOn(1, 1);
  f.stage.tick();
  f.dropOn(2, 3);  // wrong
  f.stage.tick();
  f.clickCheck();
  ASSERT_TRUE(f.shownPanel("Wrong"));
  EXPECT_EQ(f.shownPanel("Wrong")->currentPage(), 2);
  expectSegment(f.stroke(0), f.home(0), f.slotPoint(0));
  expectSegment(f.stroke(1), f.home(1), f.slotPoint(1));
  EXPECT_FALSE(f.stroke(2));
  EXPECT_DOUBLE_EQ(f.item(2).y(), f.home(2).y);
  EXPECT_FALSE(f.exercise().redrawHooked());

  // Unhooked: moving a right item by code shows nothing until the next grab.
  f.item(1).setPosition(50, 50);
  f.stage.tick();
  expectSegment(f.stroke(1), f.home(1), f.slotPoint(1));
  f.item(1).setPosition(400, 60);

  // A second wrong check, the Wrong panel still open: it takes the panel's place.
  f.clickCheck();
  EXPECT_EQ(f.shownPanel("Wrong")->currentPage(), 3);
  int wrongPanels = 0;
  for (const auto& c : f.ex().children()) wrongPanels += c->name() == "Wrong";
  EXPECT_EQ(wrongPanels, 1);

  f.grab(2);
  EXPECT_TRUE(f.exercise().redrawHooked());
  f.release();
}

TEST(LineConnectors, ARightCheckKeepsEveryLineAndTheRedraw) {
  LineFixture f(review());
  solveAll(f);
  f.clickCheck();
  ASSERT_TRUE(f.shownPanel("Good"));
  EXPECT_FALSE(f.shownPanel("Wrong"));
  EXPECT_TRUE(f.exercise().redrawHooked());
  f.stage.tick();
  for (int k : f.layout.pairs) expectSegment(f.stroke(k), f.home(k), f.slotPoint(k));
}

TEST(LineConnectors, AgainClearsEveryLineAndInitMakesNewOnes) {
  LineFixture f(review());
  solveAll(f);
  f.clickCheck();
  engine::Clip* lastGrabbed = &f.lineOf(4);
  std::vector<engine::Clip*> before;
  for (int k : f.layout.pairs) before.push_back(&f.lineOf(k));
  const int children = f.ex().numChildren();

  f.clickAgain();
  for (engine::Clip* old : before) {
    EXPECT_TRUE(old->graphics().empty());
    EXPECT_GE(f.ex().childIndex(old), 0);  // the cleared ones stay, empty
  }
  for (int k : f.layout.pairs) {
    EXPECT_NE(&f.lineOf(k), before[k]);
    EXPECT_FALSE(f.stroke(k));
    EXPECT_DOUBLE_EQ(f.item(k).x(), f.home(k).x);
  }
  // The Good panel is gone and five new connectors joined the children.
  EXPECT_EQ(f.ex().numChildren(), children - 1 + 5);
  // Still hooked: the redraw goes on drawing on the last grabbed item's old connector, at home.
  EXPECT_TRUE(f.exercise().redrawHooked());
  f.stage.tick();
  expectSegment(strokeOf(*lastGrabbed), f.home(4), f.home(4));
  EXPECT_FALSE(f.stroke(4));
}

TEST(LineConnectors, InitInsertsTheConnectorsAtTheLayerWithTheLastItemsLowest) {
  // Twelve artwork children: the five connectors stand at 10..14, above ten of them.
  LineFixture f(review(12));
  for (std::size_t n = 0; n < 5; ++n)
    EXPECT_EQ(f.ex().childIndex(&f.lineOf(f.layout.pairs[n])), 14 - static_cast<int>(n));
  auto artwork = [&](int index) {
    const engine::ClipPtr c = f.ex().childAt(index);
    return c && c->name().empty() && c->graphicsIfAny() && c->mouseEnabled();
  };
  EXPECT_TRUE(artwork(9));   // ten pieces below
  EXPECT_TRUE(artwork(15));  // two above
  EXPECT_TRUE(artwork(16));
  EXPECT_EQ(f.ex().childAt(17)->name(), "drop0");

  // Unit 3 reading Symbol1copy2, layer 13, over only twelve children: the first connector
  // goes on top (index 12), and the rest at 13, each beneath the one before.
  LineFixture few(Layout{unitModulePath(3, "reading"), "Symbol1copy2", {0, 1, 2, 3, 4}, 0});
  EXPECT_EQ(few.ex().childIndex(&few.lineOf(0)), 12);
  for (int k = 1; k < 5; ++k) EXPECT_EQ(few.ex().childIndex(&few.lineOf(k)), 17 - k);
}

TEST(LineConnectors, TheExerciseWithoutAPairTwoJudgesItsFourPairs) {
  // Unit 1 activities exe_a2: pairs 0, 1, 3, 4 and no drag2 or drop2.
  LineFixture f(Layout{unitModulePath(1, "activities"), "exe_a2", {0, 1, 3, 4}, 9});
  EXPECT_TRUE(f.debug.lines.empty()) << f.debug.lines.front();
  EXPECT_EQ(f.exercise().dragArr().size(), 4u);
  for (int k : {0, 1, 3, 4}) EXPECT_NE(f.exercise().lineOf(f.item(k)), nullptr);
  f.dropOn(3, 4);
  f.stage.tick();
  expectSegment(f.stroke(3), f.home(3), f.slotPoint(4));
  f.dropOn(3, 3);
  f.dropOn(0, 0);
  f.dropOn(1, 1);
  f.dropOn(4, 4);
  f.stage.tick();
  f.clickCheck();
  EXPECT_TRUE(f.shownPanel("Good"));
}

TEST(LineConnectors, LeavingThePageEndsTheRedraw) {
  LineFixture f(review());
  f.grab(0);
  f.release();
  engine::ClipPtr ex = f.ex().self();
  f.stage.dispatch([&] { ex->discard(); });
  EXPECT_FALSE(f.stage.hasTick(courseware::LineMatchExercise::kRedrawKey, ex.get()));
  f.stage.tick();  // nothing left to draw on
}

}  // namespace
