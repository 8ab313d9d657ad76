// The scroll pane's limits and drag, measured in the pane's own units (the pane is placed
// away from the stage's origin, and the thumb is scaled).
#include "shell/scroll_pane.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/test_stage.h"

namespace {

// Both offsets are non-zero, so code that mixed stage and pane coordinates would be off by 40 or
// 20 and fail.
constexpr double kPaneX = 40, kPaneY = 20;
constexpr double kTrackY = 100, kTrackHeight = 200;
constexpr double kWindowY = 100, kWindowHeight = 150;

// The defaults give round numbers: the thumb can travel 200 - 40 = 160 and the text overflows its
// window by 470 - 150 = 320, so the text moves 2 units for each unit of the thumb.
struct PaneShape {
  double textHeight = 470;
  double thumbHeight = 40;  // drawn 20 tall, scaled by 2
  double thumbY = kTrackY;
};

std::string rect(double w, double h) {
  return R"([{"fill": "#888888"}, {"rect": [0, 0, )" + std::to_string(w) + ", " +
         std::to_string(h) + "]}]";
}

// The thumb is drawn at half its height and doubled by scaleY. The pane has to measure the scaled
// height: with the drawn 20 its travel would come out as 180, not 160.
std::string paneModule(const PaneShape& s) {
  return R"({"root": "Holder", "symbols": [
    {"name": "Holder", "children": [
      {"name": "pic01", "symbol": "Pane", "x": )" +
         std::to_string(kPaneX) + R"(, "y": )" + std::to_string(kPaneY) + R"(}]},
    {"name": "Pane", "class": "ScrollPane", "children": [
      {"name": "scrollBar", "x": 300, "y": )" +
         std::to_string(kTrackY) + R"(, "shape": )" + rect(20, kTrackHeight) + R"(},
      {"name": "theText", "x": 0, "y": 100, "shape": )" +
         rect(280, s.textHeight) + R"(},
      {"name": "showArea", "x": 0, "y": )" +
         std::to_string(kWindowY) + R"(, "shape": )" + rect(280, kWindowHeight) + R"(},
      {"name": "scrollBtn", "x": 300, "y": )" +
         std::to_string(s.thumbY) + R"(, "scaleY": 2, "shape": )" + rect(20, s.thumbHeight / 2) +
         R"(}]}]})";
}

class ScrollPaneTest : public ::testing::Test {
 protected:
  void mountPane(const PaneShape& s = {}) {
    holder =
        testing_support::mount(stage, paneModule(s), "contents/mainScenes/dictionary/dictionary");
    ASSERT_TRUE(holder);
    paneClip = holder->child("pic01");
    pane = paneClip->componentAs<courseware::ScrollPane>();
    ASSERT_TRUE(pane);
    thumb = paneClip->child("scrollBtn");
    text = paneClip->child("theText");
  }
  // Stage point of a point in the pane's units.
  double stageY(double paneY) const { return paneY + kPaneY; }
  // The x of 310 lies in the middle of the thumb, which is 20 wide and starts at 300. The pointer
  // is moved there before the button goes down.
  void press(double grabY) {
    stage.mouseMove(kPaneX + 310, stageY(grabY));
    stage.mouseDown(kPaneX + 310, stageY(grabY));
  }
  void moveTo(double paneY, double stageX = kPaneX + 310) {
    stage.mouseMove(stageX, stageY(paneY));
  }

  engine::Stage stage;
  engine::ClipPtr holder, paneClip, thumb, text;
  courseware::ScrollPane* pane = nullptr;
};

TEST_F(ScrollPaneTest, SetUpMeasuresTheLimitsAndMasksTheText) {
  mountPane();
  // The upper stop lies 10 above the track's top, at 90, so the thumb can be dragged slightly past
  // its resting place.
  EXPECT_DOUBLE_EQ(pane->firstPiont(), kTrackY - 10);
  EXPECT_DOUBLE_EQ(pane->scrollBtnRange(), 160);
  // The track's bottom less the thumb's height: 100 + 200 - 40 = 260.
  EXPECT_DOUBLE_EQ(pane->lastPiont(), 260);
  EXPECT_DOUBLE_EQ(pane->theTextRange(), 320);
  EXPECT_DOUBLE_EQ(pane->scrollPercent(), 0);
  EXPECT_EQ(text->mask(), paneClip->child("showArea"));
  EXPECT_TRUE(thumb->handCursor());
  EXPECT_DOUBLE_EQ(thumb->y(), kTrackY);
  EXPECT_DOUBLE_EQ(text->y(), kWindowY);
}

struct MoveCase {
  const char* what;
  double pointerY;  // pane units; the grab is 10 below the thumb's top
  double thumbY, textY;
};

// The thumb goes to the pointer less the grab offset, held between 90 and 260. The share scrolled
// is (thumb - 100) / 160 and the text's y is 100 - share * 320. Pointer 190 gives thumb 180, share
// 0.5 and text -60.
TEST_F(ScrollPaneTest, TheTextFollowsTheThumbWithinItsStops) {
  mountPane();
  const MoveCase cases[] = {
      {"half way", 190, 180, kWindowY - 160},
      {"past the bottom", 700, 260, kWindowY - 320},            // bottoms meet
      {"track's top", 110, 100, kWindowY},                      // tops meet
      {"past the top", -300, 90, kWindowY + 10.0 * 320 / 160},  // the 10-pixel top stop
  };
  press(kTrackY + 10);
  EXPECT_DOUBLE_EQ(pane->yOffset(), 10);
  for (const MoveCase& c : cases) {
    moveTo(c.pointerY);
    EXPECT_DOUBLE_EQ(thumb->y(), c.thumbY) << c.what;
    EXPECT_DOUBLE_EQ(text->y(), c.textY) << c.what;
    // The share is measured from the track's top and not from the upper stop, so at thumb 90 it is
    // -10 / 160 = -0.0625 and the text sits 20 below its window's top.
    EXPECT_DOUBLE_EQ(pane->scrollPercent(), (c.thumbY - kTrackY) / 160) << c.what;
    EXPECT_DOUBLE_EQ(thumb->x(), 300) << c.what;
    EXPECT_DOUBLE_EQ(text->x(), 0) << c.what;
  }
}

TEST_F(ScrollPaneTest, DragGoesOnOutsideThePaneUntilAReleaseAnywhere) {
  mountPane();
  press(kTrackY + 10);
  moveTo(150, 1000);  // far right of the pane, over nothing
  EXPECT_DOUBLE_EQ(thumb->y(), 140);
  // The release happens away from the pane too, so both handlers must be on the stage and not on
  // the thumb.
  stage.mouseUp(1000, stageY(150));
  EXPECT_FALSE(pane->dragging());
  EXPECT_FALSE(stage.hasHandler(engine::EventType::Move, "onClickedMove", paneClip.get()));
  EXPECT_FALSE(stage.hasHandler(engine::EventType::Release, "onClickedUp", paneClip.get()));
  const double textY = text->y();
  moveTo(250);
  EXPECT_DOUBLE_EQ(thumb->y(), 140) << "a move after the release moves nothing";
  EXPECT_DOUBLE_EQ(text->y(), textY);
}

TEST_F(ScrollPaneTest, ShortTextMovesDownAsTheThumbMovesDown) {
  mountPane({100, 40, kTrackY});
  // The text is shorter than its window, 100 - 150 = -50. The same formula then moves it down: at
  // the lower stop its y is 100 + 50 = 150 and the two bottoms meet at 250.
  EXPECT_DOUBLE_EQ(pane->theTextRange(), -50);
  press(kTrackY + 10);
  moveTo(700);
  EXPECT_DOUBLE_EQ(text->y(), kWindowY + 50);
}

TEST_F(ScrollPaneTest, ThumbWithoutTravelMovesWithinItsStopsAndLeavesTheText) {
  // The thumb fills the track, so its travel is 0 and dividing by it would give an infinity or
  // NaN, which the isfinite checks would catch.
  mountPane({470, kTrackHeight, kTrackY});
  EXPECT_DOUBLE_EQ(pane->scrollBtnRange(), 0);
  press(kTrackY + 10);
  // The stops are now 90 and 100. The first and last pointers run into them, while 105 puts the
  // thumb between, at 95.
  for (double y : {-300.0, 105.0, 700.0}) {
    moveTo(y);
    EXPECT_TRUE(std::isfinite(thumb->y()));
    EXPECT_GE(thumb->y(), kTrackY - 10);
    EXPECT_LE(thumb->y(), kTrackY);
    EXPECT_DOUBLE_EQ(text->y(), kWindowY);
    EXPECT_TRUE(std::isfinite(pane->scrollPercent()));
  }
}

TEST_F(ScrollPaneTest, PressBelowTheTopMovesNothingUntilTheFirstMove) {
  // The thumb starts 80 down the track with the text still at the top, and the two are brought
  // into line only by a move. Pointer 191 puts the thumb at 181, so the text goes to 100 - 162 =
  // -62.
  mountPane({470, 40, 180});
  press(190);
  EXPECT_DOUBLE_EQ(thumb->y(), 180);
  EXPECT_DOUBLE_EQ(text->y(), kWindowY) << "no jump on the press";
  moveTo(191);
  EXPECT_DOUBLE_EQ(thumb->y(), 181);
  EXPECT_DOUBLE_EQ(text->y(), kWindowY - 81.0 / 160 * 320);
}

TEST_F(ScrollPaneTest, DiscardingThePaneEndsItsDrag) {
  mountPane();
  press(kTrackY + 10);
  // Serves only as the key that the drag's handler was registered under.
  engine::Clip* const owner = paneClip.get();
  holder->discard();
  stage.dispatch([] {});
  EXPECT_FALSE(stage.hasHandler(engine::EventType::Move, "onClickedMove", owner));
}

}  // namespace
