#pragma once
// A drag exercise on a headless stage: a module written from a few numbers (where the items
// and slots lie), mounted at the path of a real row so that the exercise finds its
// parameters, driven by the pupil's drags and clicks.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/test_stage.h"

namespace drag_test {

constexpr double kItemW = 100, kItemH = 40;

struct Layout {
  std::string className = "DragSlotExercise";
  std::string modulePath;
  std::string symbol;
  std::map<std::string, engine::Point> children;   // items and slots by name, exercise coords
  nlohmann::json data = nlohmann::json::object();  // the exercise symbol's lesson data
  int wrongPages = 6;
  bool withAgain = true;
  bool withPanels = true;  // the module's Good and Wrong symbols
};

// Items drag<k> stacked on the left, slots drop<k> on the right, 60 apart.
Layout pairs(const std::string& modulePath, const std::string& symbol,
             const std::vector<int>& numbers);

std::string moduleJson(const Layout& layout);

class DragFixture {
 public:
  explicit DragFixture(Layout layout);

  engine::Clip& ex() const;  // the exercise clip as shown now
  engine::Clip& child(const std::string& name) const;
  engine::Clip& item(int k) const { return child("drag" + std::to_string(k)); }
  engine::Clip& slot(int k) const { return child("drop" + std::to_string(k)); }

  // The pupil's actions.
  void dropOn(engine::Clip& item, const engine::Clip& target);
  void dropAt(engine::Clip& item, engine::Point stagePoint);
  void grabAndRelease(engine::Clip& item);  // press and release where it lies
  void clickCheck() { testing_support::click(stage, child("checkBtn")); }
  void clickAgain() { testing_support::click(stage, child("againBtn")); }
  void closeWrong();  // click the exitTry of the open Wrong panel (it must be on top there)
  void closeGood();
  void leaveAndComeBack();

  // What shows.
  int panels(const std::string& symbol) const;  // children of that name
  engine::Clip* panel(const std::string& symbol) const;
  int wrongPage() const;  // page of the shown Wrong panel, 0 when none shows
  bool goodShown() const;
  bool armed(const std::string& button) const;  // hand cursor and a click handler
  engine::Point pos(const engine::Clip& c) const { return {c.x(), c.y()}; }
  bool atHome(int k) const;

  engine::Stage stage;
  testing_support::DebugLines debug;
  Layout layout;
  std::map<std::string, engine::Point> homes;

 private:
  engine::ClipPtr root_;
};

}  // namespace drag_test
