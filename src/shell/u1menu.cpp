/*
 * Runs the main menu as a cycle between two pages. Page 1 resets the state, wires the buttons and
 * puts an empty slot in place; a click records the chosen index and goes to page 2, whose entry
 * quits or loads the matching module into that slot. Once the load completes, the module's
 * starting clip gets the unit number and is started.
 */
#include "shell/u1menu.h"

#include "engine/console.h"
#include "engine/easing.h"
#include "engine/stage.h"
#include "shell/name_index.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
constexpr int kNumberedButtons = 10;  // the unit buttons carry their number in `txt`
constexpr double kGrowScale = 1.1, kGrowSeconds = 1.0, kShrinkSeconds = 0.5;

// Both axes run with the same target and time, so the button keeps its proportions. The elastic
// easing swings past the target before it settles.
void scaleTo(engine::Stage& stage, engine::Clip* button, double scale, double seconds) {
  if (!button) return;
  engine::ClipPtr b = button->self();
  stage.tweens().start(b, engine::Property::ScaleX, scale, seconds, engine::ease::outElastic);
  stage.tweens().start(b, engine::Property::ScaleY, scale, seconds, engine::ease::outElastic);
}
}  // namespace

// Indexes 0 to 9 share one module, and the unit number handed over after loading tells them apart.
// An empty result means that the index opens no screen; that includes the quit button, which
// openChosen handles beforehand.
std::string menuScreenPath(int index) {
  if (index >= 0 && index < kNumberedButtons) return "unitTab";
  if (index == U1menu::kStoryButton) return "story";
  if (index == U1menu::kDictionaryButton) return "dictionary";
  return "";
}

void U1menu::onEnterPage(int page) {
  if (page == 1) {
    // Runs at start-up and on every return: the menu is rebuilt from scratch.
    clip().gotoPage(1);
    // Starts at 1 because it is the number shown to the user: btnUnit0 shows 1.
    counter_ = 1;
    unitNum_ = kButtons;
    currentUnit_ = 0;
    unitTitle_ = content::unitTitles();
    init();
  } else if (page == 2) {
    clip().gotoPage(2);
    openChosen();
  }
}

void U1menu::init() {
  for (int i = 0; i < kNumberedButtons; ++i)
    if (auto title = clip().find("btnUnit" + std::to_string(i) + "/unitTxt"))
      title->textField().setText(unitTitle_[static_cast<size_t>(i)]);
  for (int i = 0; i < unitNum_; ++i) {
    engine::ClipPtr button = clip().child("btnUnit" + std::to_string(i));
    if (button) {
      button->on(engine::EventType::Click, "onUnitNvagation",
                 [this](engine::Event& e) { onUnitNvagation(e); });
      button->on(engine::EventType::RollOver, "over", [this](engine::Event& e) { over(e); });
      button->on(engine::EventType::RollOut, "out", [this](engine::Event& e) { out(e); });
      button->setMouseChildren(false);
      button->setHandCursor(true);
      // Limits the numbers to 1 to 10, the buttons btnUnit0 to btnUnit9.
      if (counter_ < 11)
        if (auto number = button->child("txt"))
          number->textField().setText(std::to_string(counter_));
    }
    // Counts even when a button is absent, so the numbers of the later ones still match their
    // names.
    ++counter_;
  }
  // Whatever an earlier visit loaded is unloaded here, and the next click finds an empty slot
  // waiting.
  loader_.replace(clip());
}

void U1menu::over(engine::Event& e) {
  scaleTo(stage(), e.currentTarget, kGrowScale, kGrowSeconds);
}

void U1menu::out(engine::Event& e) {
  scaleTo(stage(), e.currentTarget, 1, kShrinkSeconds);
}

// A click on btnUnit3 gives index 3 and unit 4. A name without a usable index gives -1 and unit 0,
// which openChosen logs without loading anything.
void U1menu::onUnitNvagation(engine::Event& e) {
  const auto index = indexAfterPrefix(e.currentTarget->name(), "btnUnit");
  currentClickedNum_ = index.value_or(-1);
  currentUnit_ = currentClickedNum_ + 1;
  if (engine::ModuleSlot* slot = loader_.get())
    slot->onComplete("mediaLoaded", [this] { mediaLoaded(); });
  // Entering page 2 leads to openChosen, which starts the load, so the completion handler and the
  // chosen index must be set before this call.
  clip().gotoPage(2);
}

void U1menu::openChosen() {
  if (currentClickedNum_ == kQuitButton) {
    stage().system().exitApplication();
    return;
  }
  const std::string path = menuScreenPath(currentClickedNum_);
  if (path.empty()) {
    engine::debugLog("menu: button index " + std::to_string(currentClickedNum_) + " opens nothing");
    return;
  }
  if (engine::ModuleSlot* slot = loader_.get()) slot->load(path);
}

// Does nothing if the slot has gone; a module without the starting clip is logged by
// startingClipOf and stays uninitialised.
void U1menu::mediaLoaded() {
  engine::ModuleSlot* slot = loader_.get();
  if (!slot) return;
  if (StartingClip* screen = startingClipOf(slot->content(), "mainTab_mc")) {
    // The unit number goes in before init, so that init can already use it.
    screen->setIi(currentUnit_);
    screen->init();
  }
}

COURSEWARE_COMPONENT(U1menu);

static const bool u1menuChecked = [] {
  engine::ComponentRegistry::instance().setCheck("U1menu", [](const engine::PlacementInfo& p) {
    auto paths = numberedNames("btnUnit", U1menu::kButtons);
    for (const char* inside : {"unitTxt", "txt"}) {
      auto named = numberedNames("btnUnit", kNumberedButtons, inside);
      paths.insert(paths.end(), named.begin(), named.end());
    }
    auto missing = missingChildren(p, paths);
    // Page 2 is needed because the choice is opened on entering it.
    if (p.symbol.pages < 2) missing.push_back("fewer than 2 pages");
    return missing;
  });
  return true;
}();

}  // namespace courseware
