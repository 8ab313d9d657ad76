#pragma once
// A choice or multi-pick exercise on a headless stage: a module written for one row of the
// parameter tables (its options, buttons, speaking words, panels and highlight symbols),
// mounted at the row's module path so that the exercise finds its parameters, and driven by
// the pupil's clicks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/choice_rows.h"
#include "support/fake_sounds.h"
#include "support/test_stage.h"

namespace choice_test {

constexpr double kOptionW = 90, kOptionH = 40;
constexpr double kSelectorW = 100, kSelectorH = 20;         // the highlight's own size
constexpr const char* kOtherSound = "sounds/main/add.mp3";  // a page's sound, not the exercise's

// Module text for a choice row; `key` goes into the exercise symbol's data.
std::string choiceModule(const courseware::content::ChoiceRow& row,
                         const std::vector<std::string>& key);
// Module text for a multi-pick row; options have two pages.
std::string multiPickModule(const courseware::content::MultiPickRow& row,
                            const std::vector<std::string>& key);

class Fixture {
 public:
  // Mounts the exercise of a choice row (multiPick false) or of a multi-pick row.
  Fixture(const std::string& modulePath, const std::string& symbol,
          const std::vector<std::string>& key, bool multiPick = false);

  engine::Clip& ex() const;
  engine::Clip& child(const std::string& name) const;
  engine::Clip& option(unsigned q, unsigned c) const {
    return child("ch" + std::to_string(q) + std::to_string(c));
  }
  engine::Clip* selector(unsigned q) const;  // null when there is none

  void pick(unsigned q, unsigned c) { testing_support::click(stage, option(q, c)); }
  void clickName(const std::string& name) { testing_support::click(stage, child(name)); }
  void clickCheck() { clickName("checkBtn"); }
  void clickAgain() { clickName("againBtn"); }
  void closePanel(const std::string& symbol);
  void pressWord(int k);  // press and release over word<k>
  // A sound playing that the exercise did not start.
  void playOther();

  engine::Clip* panel(const std::string& symbol) const;  // the shown one, or null
  int panels(const std::string& symbol) const;           // held, shown or hidden
  int wrongPage() const;                                 // 0 when no Wrong shows
  // Armed: a click handler and the hand cursor; usable: armed and taking mouse input.
  bool armed(const std::string& button) const;
  bool usable(const std::string& button) const;
  bool playing(const std::string& path) const;

  testing_support::FakeSounds sounds;
  engine::Stage stage;
  testing_support::DebugLines debug;

 private:
  engine::ClipPtr root_;
};

}  // namespace choice_test
