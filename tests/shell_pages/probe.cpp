// A stand-in for a page's components: plays the sound its data names when its page is shown.
#include "engine/component.h"

namespace {

class PagesProbe : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override {
    if (page != 1) return;
    const std::string sound = clip().data().value("sound", std::string());
    if (!sound.empty()) playback_ = makeSound(sound)->play(0);
  }

 private:
  std::shared_ptr<engine::Playback> playback_;
};
COURSEWARE_COMPONENT(PagesProbe);

}  // namespace
