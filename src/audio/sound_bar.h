#pragma once
// The dialogue player of a unit's conversation: play, pause and stop buttons and a seek bar
// whose thumb follows the playback and can be dragged, or jumped by a press on the track, to
// play the dialogue from another place. All its buttons act on a press.

#include <memory>
#include <string>

#include "engine/component.h"

namespace courseware {

class SoundBar : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

 private:
  void init();
  void onPlayClicked();
  void onPauseClicked();
  void onStopClicked();
  void onTick();
  void seekbarPostion();
  void onmouseDown();
  void onBarSoundDown();
  void onmouseUp();
  void callSound();
  void emptySound();
  void addListeners();
  void removelisteners();
  void startSeek();
  double trackWidth() const;
  // The thumb's distance from the track's start, the measure the formulas use.
  double thumbOffset() const;
  void setThumbOffset(double offset);

  engine::ClipPtr play_mc, pause_mc, stop_mc, seekBar_mc, bar_mc, scroll_mc;
  std::shared_ptr<engine::Sound> dilogueSound;
  std::shared_ptr<engine::Playback> dilogueChannel;
  double lastPosition = 0;
  bool soundPlayed = false;
  bool seekUnderWay = false;
};

}  // namespace courseware
