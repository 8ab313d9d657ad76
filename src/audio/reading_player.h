#pragma once
// The reading section's recording player: play, pause and stop for its own playback only,
// and a mute button that shows and hides the volume slider inside it.

#include <memory>

#include "engine/component.h"

namespace courseware::content {
struct ReadingRow;
}

namespace courseware {

class ReadingPlayer : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

 private:
  void init();
  void onClickPlay();
  void onClickPause();
  void onClickStop();
  void onClickMute();
  // The looks shared by pause and stop: slider and pause hidden, play shown.
  void showPlay();

  const content::ReadingRow* row = nullptr;
  engine::ClipPtr play_btn, pause_btn, stop_btn, mute_btn, slider_mc;
  std::shared_ptr<engine::Sound> mySound;
  std::shared_ptr<engine::Playback> myChannel;  // none: the idle playback at position 0
  double lastPosition = 0;
  bool pauseNotStop = false;
};

}  // namespace courseware
