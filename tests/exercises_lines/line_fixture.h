#pragma once
// A line-matching exercise on a headless stage: items drag<k> stacked on the left, slots
// drop<k> on the right, `artwork` unnamed pictures beneath them, mounted at the path of a real
// row. The pupil's hand is driven step by step, so that ticks can fall between its moves.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "exercises/lines/line_match_exercise.h"
#include "support/test_stage.h"

namespace lines_test {

constexpr double kItemW = 100, kItemH = 40;
constexpr double kExerciseX = 100, kExerciseY = 100;  // where the exercise stands on the stage

struct Layout {
  std::string modulePath;
  std::string symbol;
  std::vector<int> pairs;  // item at (0, 300 + 60 n), slot at (400, 60 n), n-th pair
  int artwork = 0;         // unnamed children beneath the slots
};

// What a connector shows: one stroke from a point to a point, or nothing.
struct Stroke {
  double width = 0;
  uint32_t colour = 0;
  double alpha = 0;
  engine::Point from, to;
};
// The connector's single stroke; none when it is empty. Fails the test on any other drawing.
std::optional<Stroke> strokeOf(const engine::Clip& connector);

class LineFixture {
 public:
  explicit LineFixture(Layout layout);

  engine::Clip& ex() const;
  courseware::LineMatchExercise& exercise() const;
  engine::Clip& child(const std::string& name) const;
  engine::Clip& item(int k) const { return child("drag" + std::to_string(k)); }
  engine::Clip& slot(int k) const { return child("drop" + std::to_string(k)); }
  engine::Clip& lineOf(int k) const;
  std::optional<Stroke> stroke(int k) const { return strokeOf(lineOf(k)); }

  // The pupil's hand, in the exercise's coordinates.
  void grab(int k);                  // press at the item's centre
  void moveTo(engine::Point local);  // the item's origin goes there
  void release();
  void dropOn(int k, int slotK);  // a whole drag onto a slot, without a tick
  void dropAway(int k);           // a whole drag onto empty stage, without a tick
  void clickCheck() { testing_support::click(stage, child("checkBtn")); }
  void clickAgain() { testing_support::click(stage, child("againBtn")); }

  engine::Point home(int k) const;
  engine::Point slotPoint(int k) const;
  engine::Clip* shownPanel(const std::string& symbol) const;

  engine::Stage stage;
  testing_support::DebugLines debug;
  Layout layout;

 private:
  engine::ClipPtr root_;
  engine::Point grabOffset_;  // pointer minus the item's origin, in stage units
};

}  // namespace lines_test
