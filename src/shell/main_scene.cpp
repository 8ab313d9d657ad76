/*
 * Loads the intro into a slot kept apart from the clip's children, shows the progress on two of
 * those children, and then swaps them for the slot. Both handlers are attached before the load
 * begins. Completion sets completed_ first, which makes loaderProgress ignore later reports, and
 * the intro is started once its slot has been added.
 */
#include "shell/main_scene.h"

#include <algorithm>
#include <string>

#include "engine/stage.h"
#include "shell/placement_checks.h"
#include "shell/starting_clip.h"

namespace courseware {

// The loaded amount is capped at the total, so 250 of 200 counts as 200 and gives 200 * 100 / 200
// = 100.
int loadPercentage(uint64_t loaded, uint64_t total) {
  if (total == 0) return 0;
  // Whole numbers throughout, so 29 of 100 bytes is 29 and not 28.999...
  const uint64_t percent = std::min<uint64_t>(loaded, total) * 100 / total;
  return static_cast<int>(percent);
}

void mainScene::onEnterPage(int page) {
  if (page != 1) return;
  clip().gotoPage(1);
  init();
}

void mainScene::init() {
  // A repeated init discards the earlier slot before making another.
  if (loader_) loader_->discard();
  loader_ = engine::ModuleSlot::create(&stage());
  loader_->onProgress("loaderProgress",
                      [this](uint64_t loaded, uint64_t total) { loaderProgress(loaded, total); });
  loader_->onComplete("mediaLoaded", [this] { mediaLoaded(); });
  loader_->load("intro");
}

void mainScene::loaderProgress(uint64_t loaded, uint64_t total) {
  if (completed_) return;
  const int percent = loadPercentage(loaded, total);
  if (auto preloader = clip().child("preloader")) preloader->gotoPage(std::max(1, percent));
  if (auto text = clip().child("loadingTxt"))
    text->textField().setText(std::to_string(percent) + "%");
}

void mainScene::mediaLoaded() {
  completed_ = true;
  loader_->offProgress("loaderProgress");
  for (const char* name : {"loadingTxt", "preloader"})
    if (auto c = clip().child(name)) c->discard();
  clip().addChild(loader_);
  introRoot_ = loader_->content();
  if (StartingClip* intro = startingClipOf(introRoot_, "mainIntro_mc")) intro->init();
}

COURSEWARE_COMPONENT(mainScene);

static const bool mainSceneChecked = [] {
  engine::ComponentRegistry::instance().setCheck("mainScene", [](const engine::PlacementInfo& p) {
    auto missing = missingChildren(p, {"preloader", "loadingTxt"});
    // The percentage serves as a page number, so 100 percent needs a page 100. An absent preloader
    // is left to the message from missingChildren.
    if (findPlacement(p.library, p.symbol, "preloader") && placedPageCount(p, "preloader") < 100)
      missing.push_back("preloader has fewer than 100 pages");
    return missing;
  });
  return true;
}();

}  // namespace courseware
