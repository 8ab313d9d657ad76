/*
 * Dragging the knob or pressing the track only moves the knob; the tick turns its x into the
 * volume, so the handlers never set it themselves. init wires them after both clips are found,
 * which is why they use bar_mc and knob without testing them.
 */
#include "audio/volume_slider.h"

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

COURSEWARE_COMPONENT(VolumeSlider);

namespace {

const bool checkRegistered = [] {
  engine::ComponentRegistry::instance().setCheck(
      "VolumeSlider", [](const engine::PlacementInfo& p) {
        return missingChildren(p, {"bar_mc", "slider_mc"});
      });
  return true;
}();

}  // namespace

void VolumeSlider::onEnterPage(int page) {
  if (page == 1) init();
}

void VolumeSlider::init() {
  bar_mc = clip().child("bar_mc");
  knob = clip().child("slider_mc");
  if (!bar_mc || !knob) {
    engine::debugLog("VolumeSlider in " + modulePath() + ": the track or the knob is missing");
    return;
  }
  const double trackWidth = bar_mc->width();
  knobWidth = knob->width();
  dragging = false;
  rect.x = bar_mc->x() - knobWidth / 2;
  knob->setY(bar_mc->y() - knob->height() / 2);
  rect.y = knob->y();
  rect.width = trackWidth - knobWidth / 2;
  knob->setX(trackWidth - knobWidth);
  rect.height = 0;

  using engine::EventType;
  knob->setHandCursor(true);
  knob->setMouseChildren(false);
  knob->on(EventType::Press, "drag", [this](engine::Event&) { drag(); });
  // Heard on the stage, so a drag also ends when the pointer is released away from the knob.
  stage().on(EventType::Release, "drop", &clip(), [this](engine::Event&) { drop(); });
  stage().onTick("adjustVolum", &clip(), [this] { adjustVolum(); });
  bar_mc->setHandCursor(true);
  bar_mc->on(EventType::Press, "moveBar", [this](engine::Event&) { moveBar(); });
}

void VolumeSlider::drag() {
  dragging = true;
  stage().startDrag(*knob, rect);
}

void VolumeSlider::drop() {
  // The stage reports releases that have nothing to do with the knob.
  if (!dragging) return;
  stage().stopDrag();
  dragging = false;
}

void VolumeSlider::moveBar() {
  knob->setX(clip().pointer().x);
}

void VolumeSlider::adjustVolum() {
  const double trackWidth = bar_mc->width();
  if (trackWidth <= 0) return;
  // Measures the knob's centre against the track. For a track at x 0 of width 100 and a knob of
  // width 10, the drag bounds allow x from -5 to 90, which gives 0 to 0.95.
  const double v = (knob->x() + knobWidth / 2) / trackWidth;
  stage().sounds().setVolume(v);
  // The one place a component reaches outside itself: the mute button of its player.
  engine::Clip* player = clip().parent();
  // A slider without a parent, or a parent without the button, still sets the volume.
  if (engine::ClipPtr mute = player ? player->child("mute_btn") : nullptr)
    mute->gotoPage(v < 0.01 ? 2 : 1);
}

}  // namespace courseware
