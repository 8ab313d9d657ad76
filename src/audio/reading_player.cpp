/*
 * Plays one recording, found by module and symbol, under play, pause and stop buttons. Entering
 * page 1 resets the state and wires the clicks. Pause and stop both end the playback, and differ
 * in what they leave in lastPosition and pauseNotStop, from which the next play decides where to
 * start and whether to reuse the sound.
 */
#include "audio/reading_player.h"

#include "content/player_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

COURSEWARE_COMPONENT(ReadingPlayer);

namespace {

const bool checkRegistered = [] {
  engine::ComponentRegistry::instance().setCheck(
      "ReadingPlayer", [](const engine::PlacementInfo& p) {
        const auto* row = content::readingRow(p.modulePath, p.symbol.name);
        std::vector<std::string> wanted = {"play_btn", "pause_btn", "stop_btn", "mute_btn",
                                           "slider_mc"};
        if (row && !row->animatedClip.empty()) wanted.push_back(row->animatedClip);
        auto missing = missingChildren(p, wanted);
        if (!row) missing.push_back("no reading row for " + p.modulePath);
        return missing;
      });
  return true;
}();

}  // namespace

void ReadingPlayer::onEnterPage(int page) {
  if (page != 1) return;
  myChannel = nullptr;
  lastPosition = 0;
  // A sound made on an earlier visit may still be in mySound; the false flag makes the next play
  // replace it.
  pauseNotStop = false;
  init();
}

void ReadingPlayer::init() {
  row = content::readingRow(modulePath(), symbolName());
  if (!row) engine::debugLog("ReadingPlayer in " + modulePath() + ": no recording for its symbol");
  play_btn = clip().child("play_btn");
  pause_btn = clip().child("pause_btn");
  stop_btn = clip().child("stop_btn");
  mute_btn = clip().child("mute_btn");
  slider_mc = clip().child("slider_mc");
  // Leaving before any handler is wired lets the click handlers use the button and slider pointers
  // without testing them.
  if (!play_btn || !pause_btn || !stop_btn || !mute_btn || !slider_mc) {
    engine::debugLog("ReadingPlayer in " + modulePath() + ": a button or the slider is missing");
    return;
  }
  using engine::EventType;
  pause_btn->on(EventType::Click, "onClickPause", [this](engine::Event&) { onClickPause(); });
  stop_btn->on(EventType::Click, "onClickStop", [this](engine::Event&) { onClickStop(); });
  play_btn->on(EventType::Click, "onClickPlay", [this](engine::Event&) { onClickPlay(); });
  mute_btn->on(EventType::Click, "onClickMute", [this](engine::Event&) { onClickMute(); });
  slider_mc->setVisible(false);
  pause_btn->setVisible(false);
}

void ReadingPlayer::onClickPlay() {
  // Only a play after a pause reuses the sound. After a stop, or on the first play, a new one is
  // made and any playback still held is stopped first.
  if (!pauseNotStop || !mySound) {
    if (mySound && myChannel) myChannel->stop();
    mySound = row ? makeSound(row->recording) : nullptr;
  }
  pauseNotStop = false;
  // Resumes after a pause: if pause stored 12.5, playback starts there. After a stop or a fresh
  // set-up the position is 0. Without a row or sound the channel is null, yet the buttons still
  // change.
  myChannel = mySound ? mySound->play(lastPosition) : nullptr;
  slider_mc->setVisible(false);
  pause_btn->setVisible(true);
  play_btn->setVisible(false);
}

void ReadingPlayer::onClickPause() {
  // The position is read before the channel is stopped, while it still tells where the listener
  // was.
  lastPosition = myChannel ? myChannel->position() : 0;
  if (myChannel) myChannel->stop();
  showPlay();
  pauseNotStop = true;
}

void ReadingPlayer::onClickStop() {
  lastPosition = 0;
  if (myChannel) myChannel->stop();
  // The row may name a clip that is animated along with the recording; stop halts it, while pause
  // leaves it alone.
  if (row && !row->animatedClip.empty())
    if (auto animated = clip().child(row->animatedClip)) animated->stop();
  showPlay();
  pauseNotStop = false;
}

void ReadingPlayer::onClickMute() {
  slider_mc->setVisible(!slider_mc->visible());
}

void ReadingPlayer::showPlay() {
  slider_mc->setVisible(false);
  pause_btn->setVisible(false);
  play_btn->setVisible(true);
}

}  // namespace courseware
