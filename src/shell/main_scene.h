#pragma once
// The launcher's start-up clip: shows a preloader with a percentage while the intro module
// loads into its slot, then puts the intro on screen and starts it.

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/module_slot.h"

namespace courseware {

class mainScene : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

  // Makes the slot (kept off the screen until completion) and starts loading the intro.
  void init();
  // A progress report: `preloader` shows the whole percentage (page 1 at least) and
  // `loadingTxt` the percentage followed by "%".
  void loaderProgress(uint64_t loaded, uint64_t total);
  // The intro has loaded: the preloader goes, the slot comes on screen, the intro starts.
  void mediaLoaded();

  engine::ModuleSlot* loader() const { return loader_.get(); }
  const engine::ClipPtr& introRoot() const { return introRoot_; }

 private:
  std::shared_ptr<engine::ModuleSlot> loader_;
  engine::ClipPtr introRoot_;
  bool completed_ = false;
};

// floor(loaded / total x 100) in 0..100; a total of 0 gives 0.
int loadPercentage(uint64_t loaded, uint64_t total);

}  // namespace courseware
