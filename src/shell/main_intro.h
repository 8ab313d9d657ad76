#pragma once
// The intro screen (`mainIntro_mc` of the intro module): animates its picture, title, skip
// button and contact panel into view; the skip button shows page 2, which loads the menu.

#include "engine/component.h"
#include "engine/events.h"
#include "shell/course_addresses.h"
#include "shell/slot_holder.h"
#include "shell/starting_clip.h"

namespace courseware {

class MainIntro : public engine::Component, public StartingClip, public SlotOwner {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

  // Wires the contact and skip buttons, starts the animation and replaces the slot by a new
  // empty one. Runs twice at start-up; the second run doubles no handler.
  void init() override;
  SlotHolder& loader() override { return loader_; }

 private:
  // The animation steps, each starting from the value the property has when it runs.
  void img_();
  void title_();
  void btn_();
  void countact_();

  void onSkipClicked();
  void mediaLoaded();
  void gotoWeb();
  void gotoAbout();

  // Wires a button's click as a whole to `fn` under the handler key `key`.
  void wireButton(const engine::ClipPtr& button, const std::string& key, void (MainIntro::*fn)());

  SlotHolder loader_;
  CourseAddresses addresses_;  // read at the first-page set-up
};

}  // namespace courseware
