#pragma once
// A conversation's number board: numbers num0..num<N-1> that speak when pressed and turn blue
// while pressed, headed by a speaking word0. Numbers and the heading word share one playback,
// so each press stops the board's previous recording; a number press stops nothing else.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/speaking_word.h"
#include "engine/component.h"

namespace courseware {

class SoundBoard : public engine::Component {
 public:
  static constexpr uint32_t kPressedTint = 0x0000FF;
  static constexpr uint32_t kReleasedTint = 0x000000;

  explicit SoundBoard(engine::Clip& clip)
      : engine::Component(clip), heading_(*this, SpeakingVariant::Heading) {}
  void onEnterPage(int page) override;

  void init();
  void Num_playSound(engine::Clip& number);
  void onOutOfnum(engine::Clip& number);

  const std::vector<std::string>& NumSoundArray() const { return numSoundArray_; }
  const std::vector<std::string>& addSoundArray() const { return heading_.soundArray(); }
  engine::Clip* currentobj() const { return currentobj_.lock().get(); }
  unsigned Num_() const { return num_; }
  double pressScale() const { return pressScale_; }
  const std::shared_ptr<engine::Playback>& myChannel() const { return heading_.myChannel(); }

 private:
  SpeakingWords heading_;  // word0; its playback is the board's
  std::vector<std::string> numSoundArray_;
  double pressScale_ = 1;
  engine::ClipWeak currentobj_;
  unsigned num_ = 0;
};

}  // namespace courseware
