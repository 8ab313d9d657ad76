// Geometry and drag: bounds in any space, strict overlap, drag with bounds and re-basing.
#include <gtest/gtest.h>

#include "support/test_stage.h"

namespace {

using engine::Clip;

TEST(Geometry, BoundsUniteDescendantsInAnySpace) {
  engine::Stage stage;
  auto parent = Clip::create(&stage, "p");
  parent->setPosition(100, 50);
  parent->setScale(2);
  auto a = Clip::create(&stage, "a");
  a->graphics().drawRect(0, 0, 10, 10);
  auto b = Clip::create(&stage, "b");
  b->graphics().drawRect(0, 0, 10, 10);
  b->setPosition(20, 5);
  parent->addChild(a);
  parent->addChild(b);
  stage.root().addChild(parent);
  auto r = parent->bounds();
  // b covers 20..30 by 5..15 in the parent's space, so with a the union is 30 by 15; scale 2 and
  // the offset (100, 50) give 60 by 30 at (100, 50).
  EXPECT_DOUBLE_EQ(r.x, 100);
  EXPECT_DOUBLE_EQ(r.y, 50);
  EXPECT_DOUBLE_EQ(r.width, 60);
  EXPECT_DOUBLE_EQ(r.height, 30);
  // Seen from b, a starts 20 to the left: the parent's scale applies to both and cancels out.
  auto inB = a->bounds(b.get());
  EXPECT_DOUBLE_EQ(inB.x, -20);
  EXPECT_DOUBLE_EQ(parent->width(), 60);
  // Setting a width changes the scale: the content is 30 wide unscaled, so scaleX drops from 2 to
  // 1.
  parent->setWidth(30);
  EXPECT_DOUBLE_EQ(parent->scaleX(), 1);
}

TEST(Geometry, OverlapIsStrict) {
  engine::Stage stage;
  auto make = [&](double x) {
    auto c = Clip::create(&stage);
    c->graphics().drawRect(0, 0, 10, 10);
    c->setX(x);
    stage.root().addChild(c);
    return c;
  };
  // The first pair shares only the edge x = 10, the second half a unit of area.
  auto a = make(0), touching = make(10), crossing = make(9.5);
  auto empty = Clip::create(&stage);
  EXPECT_FALSE(a->overlaps(*touching));
  EXPECT_TRUE(a->overlaps(*crossing));
  EXPECT_FALSE(a->overlaps(*empty));
}

class DragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item = Clip::create(&stage, "item");
    item->graphics().drawRect(0, 0, 20, 20);
    item->setPosition(100, 100);
    stage.root().addChild(item);
  }
  engine::Stage stage;
  engine::ClipPtr item;
};

TEST_F(DragTest, KeepsTheGrabOffsetAndTheChildOrder) {
  auto other = Clip::create(&stage, "other");
  stage.root().addChild(other);
  // The press lies (5, 10) inside the item, so the pointer at (205, 160) puts it at (200, 150).
  stage.mouseDown(105, 110);
  stage.startDrag(*item);
  stage.mouseMove(205, 160);
  EXPECT_DOUBLE_EQ(item->x(), 200);
  EXPECT_DOUBLE_EQ(item->y(), 150);
  EXPECT_EQ(stage.root().childIndex(item.get()), 0);
  stage.stopDrag();
  stage.mouseMove(0, 0);
  EXPECT_DOUBLE_EQ(item->x(), 200);
}

TEST_F(DragTest, BoundsWithZeroWidthPinTheAxis) {
  stage.mouseDown(100, 100);
  // The rectangle limits the clip's position, not its far edge: x is held at 50, and y stops at
  // 300 although the item is 20 tall.
  stage.startDrag(*item, engine::Rect{50, 0, 0, 300});
  stage.mouseMove(400, 500);
  EXPECT_DOUBLE_EQ(item->x(), 50);
  EXPECT_DOUBLE_EQ(item->y(), 300);
}

TEST_F(DragTest, CodeThatMovesTheDraggedClipRebasesTheDrag) {
  stage.mouseDown(100, 100);
  stage.startDrag(*item);
  stage.mouseMove(110, 100);
  // The next move adds its 10 units to this new x; the offset from the press would give 120
  // instead.
  item->setX(0);
  stage.mouseMove(120, 100);
  EXPECT_DOUBLE_EQ(item->x(), 10);
}

TEST_F(DragTest, DiscardingTheClipEndsTheDrag) {
  stage.startDrag(*item);
  item->discard();
  stage.mouseMove(10, 10);
  EXPECT_EQ(stage.dragged(), nullptr);
}

TEST(Geometry, ObjectsUnderPointListEveryDrawnObject) {
  engine::Stage stage;
  auto cell = Clip::create(&stage, "cell");
  cell->graphics().beginFill(0xffffff);
  cell->graphics().drawRect(0, 0, 30, 30);
  auto line = Clip::create(&stage, "line");
  // The stroke reaches 17.5 to either side of y = 15, so it covers (10, 10) above the cell.
  line->graphics().lineStyle(35, 0xff0000);
  line->graphics().moveTo(0, 15);
  line->graphics().lineTo(100, 15);
  line->setMouseEnabled(false);
  stage.root().addChild(cell);
  stage.root().addChild(line);
  auto under = stage.objectsUnderPoint({10, 10});
  ASSERT_EQ(under.size(), 2u);
  // The list runs from the bottom up and keeps the mouse-disabled line, which hitTest passes over.
  EXPECT_EQ(under[0]->name(), "cell");
  EXPECT_EQ(stage.hitTest({10, 10})->name(), "cell") << "a mouse-disabled layer does not block";
}

}  // namespace
