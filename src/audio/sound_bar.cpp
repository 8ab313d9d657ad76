/*
 * Plays a dialogue and keeps a thumb on a track in step with it. Play starts a channel and enables
 * seeking; each tick then turns the channel's position into a thumb offset, and reaching the
 * track's end acts as a stop. A seek drops the channel, lets the pointer drag the thumb, and on
 * release turns the offset back into a playing position. A null dilogueChannel means nothing is
 * playing, and holds the tick off the thumb.
 */
#include "audio/sound_bar.h"

#include <cmath>

#include "content/player_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

COURSEWARE_COMPONENT(SoundBar);

namespace {

const bool checkRegistered = [] {
  engine::ComponentRegistry::instance().setCheck("SoundBar", [](const engine::PlacementInfo& p) {
    auto missing = missingChildren(
        p, {"play_mc", "pause_mc", "stop_mc", "seekBar_mc/bar_mc", "seekBar_mc/scroll_mc"});
    if (!content::dialogueRow(p.modulePath, p.symbol.name))
      missing.push_back("no dialogue row for " + p.modulePath);
    return missing;
  });
  return true;
}();

// A button that takes a press as a whole.
void makeButton(engine::Clip& b) {
  // With its children out of the hit test, a press on any inner part is delivered to the button
  // itself.
  b.setMouseChildren(false);
  b.setHandCursor(true);
}

}  // namespace

void SoundBar::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  lastPosition = 0;
  soundPlayed = false;
  init();
}

void SoundBar::init() {
  play_mc = clip().child("play_mc");
  pause_mc = clip().child("pause_mc");
  stop_mc = clip().child("stop_mc");
  seekBar_mc = clip().child("seekBar_mc");
  bar_mc = seekBar_mc ? seekBar_mc->child("bar_mc") : nullptr;
  scroll_mc = seekBar_mc ? seekBar_mc->child("scroll_mc") : nullptr;
  // The other methods use these clips unchecked, so no handler or tick is registered unless they
  // are all there.
  if (!play_mc || !pause_mc || !stop_mc || !bar_mc || !scroll_mc) {
    engine::debugLog("SoundBar in " + modulePath() + ": a button or the seek bar is missing");
    return;
  }
  makeButton(*play_mc);
  makeButton(*pause_mc);
  makeButton(*stop_mc);
  play_mc->on(engine::EventType::Press, "onPlayClicked",
              [this](engine::Event&) { onPlayClicked(); });
  pause_mc->on(engine::EventType::Press, "onPauseClicked",
               [this](engine::Event&) { onPauseClicked(); });
  stop_mc->on(engine::EventType::Press, "onStopClicked",
              [this](engine::Event&) { onStopClicked(); });
  pause_mc->setAlpha(1);
  pause_mc->setVisible(false);
  // Pause and stop take no presses until callSound() enables them. Stop stays visible while idle;
  // pause is hidden.
  pause_mc->setMouseEnabled(false);
  stop_mc->setMouseEnabled(false);

  const auto* row = content::dialogueRow(modulePath(), symbolName());
  if (row)
    dilogueSound = makeSound(row->dialoguePath);
  else
    engine::debugLog("SoundBar in " + modulePath() + ": no dialogue for symbol " + symbolName());

  scroll_mc->setPosition(bar_mc->x(), bar_mc->y() - 3);
  stage().onTick("onTick", &clip(), [this] { onTick(); });
}

void SoundBar::onPlayClicked() {
  // Every other sound on the stage is silenced, not just this player's. The dialogue then starts
  // at lastPosition: 0 at first or after a stop, else where it was paused.
  stage().sounds().stopAll();
  addListeners();
  dilogueChannel = dilogueSound ? dilogueSound->play(lastPosition) : nullptr;
  callSound();
  soundPlayed = true;
}

void SoundBar::onPauseClicked() {
  removelisteners();
  // The position must be saved before emptySound(), which drops the channel.
  if (dilogueChannel) lastPosition = dilogueChannel->position();
  emptySound();
  soundPlayed = false;
}

void SoundBar::onStopClicked() {
  removelisteners();
  lastPosition = 0;
  emptySound();
  // With the channel gone the tick no longer moves the thumb, so it is put back to the start here.
  scroll_mc->setX(bar_mc->x());
  soundPlayed = false;
}

void SoundBar::onTick() {
  // During a seek the channel is null, so the tick does not pull the thumb away from the pointer.
  if (!dilogueChannel || !dilogueSound) return;
  const double length = dilogueSound->length();
  const double width = trackWidth();
  if (length <= 0 || width <= 0) return;  // not known yet, or nothing to move along
  // The extra 1 lets the thumb reach the track's full width before the sound ends. With width 200
  // and length 60, position 30 gives 201 * 30 / 60 = 100.5, and offset 200 comes at about 59.7.
  setThumbOffset((width + 1) * dilogueChannel->position() / length);
  seekbarPostion();
}

void SoundBar::seekbarPostion() {
  // Whole parts are compared because a tick seldom lands exactly on the end: with width 200, any
  // offset from 200 to just under 201 stops the player.
  if (std::floor(thumbOffset()) == std::floor(trackWidth())) onStopClicked();
}

void SoundBar::onmouseDown() {
  startSeek();
}

void SoundBar::onBarSoundDown() {
  startSeek();
  setThumbOffset(bar_mc->pointer().x);
}

void SoundBar::startSeek() {
  if (dilogueChannel) dilogueChannel->stop();
  dilogueChannel = nullptr;
  seekUnderWay = true;
  // The rectangle is as wide as the track and has no height, so the drag runs along the track
  // only.
  stage().startDrag(*scroll_mc, engine::Rect{bar_mc->x(), bar_mc->y(), trackWidth(), 0});
  // The release is taken from the stage because the pointer may have left the thumb by then.
  // onmouseUp() removes the handler with the same name and owner.
  stage().on(engine::EventType::Release, "onmouseUp", &clip(),
             [this](engine::Event&) { onmouseUp(); });
}

void SoundBar::onmouseUp() {
  if (!seekUnderWay) return;
  seekUnderWay = false;
  stage().off(engine::EventType::Release, "onmouseUp", &clip());
  stage().stopDrag();
  const double width = trackWidth();
  const double length = dilogueSound ? dilogueSound->length() : 0;
  // The reverse of the tick's formula, without the extra 1: offset 50 on a track of 200 with
  // length 60 plays from 15. A zero width gives 0.
  const double from = width > 0 ? length * thumbOffset() / width : 0;
  dilogueChannel = dilogueSound ? dilogueSound->play(from) : nullptr;
}

void SoundBar::callSound() {
  play_mc->setVisible(false);
  play_mc->setMouseEnabled(false);
  for (const auto& b : {pause_mc, stop_mc}) {
    b->setVisible(true);
    b->setMouseEnabled(true);
    b->setAlpha(1);
  }
}

void SoundBar::emptySound() {
  if (dilogueChannel) dilogueChannel->stop();
  dilogueChannel = nullptr;
  play_mc->setVisible(true);
  play_mc->setMouseEnabled(true);
  pause_mc->setVisible(false);
  pause_mc->setMouseEnabled(false);
  stop_mc->setMouseEnabled(false);
}

// Called on play and undone on pause and stop, so the thumb and track answer presses only between
// them.
void SoundBar::addListeners() {
  scroll_mc->on(engine::EventType::Press, "onmouseDown", [this](engine::Event&) { onmouseDown(); });
  bar_mc->on(engine::EventType::Press, "onBarSoundDown",
             [this](engine::Event&) { onBarSoundDown(); });
}

void SoundBar::removelisteners() {
  scroll_mc->off(engine::EventType::Press, "onmouseDown");
  bar_mc->off(engine::EventType::Press, "onBarSoundDown");
}

double SoundBar::trackWidth() const {
  return bar_mc->width();
}

double SoundBar::thumbOffset() const {
  return scroll_mc->x() - bar_mc->x();
}

void SoundBar::setThumbOffset(double offset) {
  scroll_mc->setX(bar_mc->x() + offset);
}

}  // namespace courseware
