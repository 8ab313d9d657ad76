/*
 * Runs the intro as a chain of timed steps and hands over to the menu. Entering page 1 reads the
 * addresses, hides what will grow and calls init, which wires the buttons, starts the chain and
 * makes an empty slot. A click on skip hooks the slot's completion and shows page 2, whose entry
 * loads the menu into that slot; once loaded, the menu's own init is called.
 */
#include "shell/main_intro.h"

#include "engine/easing.h"
#include "engine/stage.h"
#include "shell/course_addresses.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
constexpr double kImageGrowth = 1.5;
constexpr double kTitleFirst = 0.3, kTitleAgain = 1.3, kTitleGrowth = 1.4;
constexpr double kAfterTitle = 1.3, kButtonGrowth = 1.5;
constexpr double kAfterButton = 1.3, kContactFade = 2.0;
}  // namespace

void MainIntro::onEnterPage(int page) {
  if (page == 1) {
    addresses_ = readCourseAddresses(stage().appFolder());
    clip().gotoPage(1);
    // The title is flattened on one axis and the skip button on both, matching the axes that
    // title_ and btn_ later grow back to 1.
    if (auto title = clip().child("introTitle")) title->setScaleY(0);
    if (auto skip = clip().child("skip_btn")) skip->setScale(0);
    init();
  } else if (page == 2) {
    clip().gotoPage(2);
    if (engine::ModuleSlot* slot = loader_.get()) slot->load("menu");
  }
}

void MainIntro::wireButton(const engine::ClipPtr& button, const std::string& key,
                           void (MainIntro::*fn)()) {
  if (!button) return;
  // The key identifies the handler, which is what lets init run again without a click firing
  // twice.
  button->on(engine::EventType::Click, key, [this, fn](engine::Event&) { (this->*fn)(); });
  button->setMouseChildren(false);
  button->setHandCursor(true);
}

void MainIntro::init() {
  wireButton(clip().find("countact_mc/website_mc"), "gotoWeb", &MainIntro::gotoWeb);
  wireButton(clip().find("countact_mc/aboutus_mc"), "gotoAbout", &MainIntro::gotoAbout);
  wireButton(clip().child("skip_btn"), "onSkipClicked", &MainIntro::onSkipClicked);
  img_();
  loader_.replace(clip());
}

// A step acts only on the intro's own children: once page 2 no longer holds its clip, it
// changes nothing but still schedules the step after it.
void MainIntro::img_() {
  if (auto image = clip().child("intro_image"))
    stage().tweens().start(image, engine::Property::ScaleY, 1, kImageGrowth,
                           engine::ease::outElastic);
  // Both calls run the rest of the chain: title_ at 0.3 and 1.3 leads to btn_ at 1.6 and 2.6, and
  // countact_ at 2.9 and 3.9.
  stage().callLater(kTitleFirst, &clip(), [this] { title_(); });
  stage().callLater(kTitleAgain, &clip(), [this] { title_(); });
}

void MainIntro::title_() {
  if (auto title = clip().child("introTitle"))
    stage().tweens().start(title, engine::Property::ScaleY, 1, kTitleGrowth,
                           engine::ease::outElastic);
  stage().callLater(kAfterTitle, &clip(), [this] { btn_(); });
}

void MainIntro::btn_() {
  if (auto skip = clip().child("skip_btn")) {
    stage().tweens().start(skip, engine::Property::ScaleX, 1, kButtonGrowth,
                           engine::ease::outElastic);
    stage().tweens().start(skip, engine::Property::ScaleY, 1, kButtonGrowth,
                           engine::ease::outElastic);
  }
  stage().callLater(kAfterButton, &clip(), [this] { countact_(); });
}

void MainIntro::countact_() {
  // The fade's curve is named "easeIN": a quadratic ease-in.
  if (auto contact = clip().child("countact_mc"))
    stage().tweens().start(contact, engine::Property::Alpha, 1, kContactFade, engine::ease::inQuad);
}

void MainIntro::onSkipClicked() {
  // Hooked before the page change, because entering page 2 starts the load. The slot is looked up
  // at click time, so it is the one made by the latest init.
  if (engine::ModuleSlot* slot = loader_.get())
    slot->onComplete("mediaLoaded", [this] { mediaLoaded(); });
  clip().gotoPage(2);
}

void MainIntro::mediaLoaded() {
  engine::ModuleSlot* slot = loader_.get();
  if (!slot) return;
  // Content without a starting clip named mainMenu_mc gives null, and nothing is started.
  if (StartingClip* menu = startingClipOf(slot->content(), "mainMenu_mc")) menu->init();
}

// Without an address (its line was written when it was read) the button does nothing.
void MainIntro::gotoWeb() {
  if (addresses_.website) stage().system().openWebPage(*addresses_.website);
}

void MainIntro::gotoAbout() {
  if (addresses_.contactMail) stage().system().openMailTo(*addresses_.contactMail);
}

COURSEWARE_COMPONENT(MainIntro);

// The initialiser runs the lambda at program start-up, which registers the check; the bool itself
// carries no information.
static const bool mainIntroChecked = [] {
  engine::ComponentRegistry::instance().setCheck("MainIntro", [](const engine::PlacementInfo& p) {
    auto missing = missingChildren(p, {"intro_image", "introTitle", "skip_btn", "countact_mc",
                                       "countact_mc/website_mc", "countact_mc/aboutus_mc"});
    // Skip goes to page 2, so a symbol with a single page could not reach the menu.
    if (p.symbol.pages < 2) missing.push_back("fewer than 2 pages");
    return missing;
  });
  return true;
}();

}  // namespace courseware
