/*
 * Switches a clip between two pages, each with a button that leads to the other. Entering a page
 * wires that page's button, and a click changes the page first and stops every sound afterwards,
 * so that sounds started by the page change are silenced too.
 */
#include "shell/conversation_switch.h"

#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

namespace {
void wireButton(engine::Clip& owner, const char* name, const char* key,
                std::function<void()> action) {
  engine::ClipPtr button = owner.child(name);
  // A missing button is skipped here without a message; the content check below is what reports
  // it.
  if (!button) return;
  button->setMouseChildren(false);
  button->setHandCursor(true);
  button->on(engine::EventType::Click, key, [action](engine::Event&) { action(); });
}
}  // namespace

void ConversationSwitch::onEnterPage(int page) {
  if (page == 1) {
    clip().stop();
    mySound0_ = makeSound(addSoundArray0_);
    // When makeSound yields nothing, the channel becomes null as well and the page still gets its
    // button.
    myChannel0_ = mySound0_ ? mySound0_->play(0) : nullptr;
    initi();
  } else if (page == 2) {
    wireButton(clip(), "converBtn", "conver", [this] { conver(); });
  }
}

void ConversationSwitch::initi() {
  wireButton(clip(), "vocBtn", "Voca", [this] { Voca(); });
}

void ConversationSwitch::Voca() {
  clip().gotoPage(2);
  stage().sounds().stopAll();
}

void ConversationSwitch::conver() {
  // Page 1's set-up starts the opening sound again; the stop ends it at once.
  clip().gotoPage(1);
  stage().sounds().stopAll();
}

COURSEWARE_COMPONENT(ConversationSwitch);

static const bool conversationSwitchChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "ConversationSwitch", [](const engine::PlacementInfo& p) {
        std::vector<std::string> missing;
        if (p.symbol.pages != 2) missing.push_back("not two pages");
        auto onPage = [&](const char* name, int page) {
          // Page ranges include both ends, so a placement from 1 to 2 is found on either page.
          for (const engine::Placement& c : p.symbol.children)
            if (c.name == name && c.from <= page && c.to >= page) return true;
          return false;
        };
        if (!onPage("vocBtn", 1)) missing.push_back("no child vocBtn on page 1");
        if (!onPage("converBtn", 2)) missing.push_back("no child converBtn on page 2");
        return missing;
      });
  return true;
}();

}  // namespace courseware
