#pragma once
// The reading player's volume slider: a knob on a track. On every tick it sets the global
// volume from the knob's place and turns its parent's mute button to its muted page when
// the volume is all but zero. It is the only writer of the global volume.

#include "engine/component.h"
#include "engine/geometry.h"

namespace courseware {

class VolumeSlider : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override;

 private:
  void init();
  void drag();
  void drop();
  void moveBar();
  void adjustVolum();

  engine::ClipPtr bar_mc, knob;
  engine::Rect rect;  // drag bounds of the knob, height 0
  double knobWidth = 0;
  bool dragging = false;
};

}  // namespace courseware
