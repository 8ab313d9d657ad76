/*
 * An entry to page 1 looks up the story's row, starts the opening sound and draws a new track bar;
 * an entry to another page moves counter and wires the buttons it finds. Play creates a narration
 * or resumes the paused one from lastPosition, and once that sound has loaded a tick moves the
 * knob by the playback's position. Pause, a knob press and a knob release store the position that
 * the next play reads. A page turn resets the player first, and pageEntries tells a load begun on
 * an earlier page from a current one.
 */
#include "audio/story_player.h"

#include <algorithm>

#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "shell/placement_checks.h"

namespace courseware {

COURSEWARE_COMPONENT(StoryPlayer);

namespace {

// The lambda runs during static initialization just to register the check. The check returns the
// problems it found, so an empty list means the placement fits its row.
const bool checkRegistered = [] {
  engine::ComponentRegistry::instance().setCheck("StoryPlayer", [](const engine::PlacementInfo& p) {
    const auto* row = content::storyRow(p.modulePath, p.symbol.name);
    if (!row) return std::vector<std::string>{"no story row for " + p.modulePath};
    auto missing = missingChildren(
        p, {"back_mc", "next_mc", "play_btn", "pause_btn", "stop_btn", "vocBtn", "stoBtn"});
    if (p.symbol.pages != row->vocabularyPage)
      missing.push_back("has " + std::to_string(p.symbol.pages) + " pages, not " +
                        std::to_string(row->vocabularyPage));
    // Both ends of a child's page range count: for button page 6, a range of 6 to 7 passes and 7
    // to 8 is reported.
    for (const engine::Placement& c : p.symbol.children) {
      if (c.name == "vocBtn" &&
          (c.from > row->vocabularyButtonPage || c.to < row->vocabularyButtonPage))
        missing.push_back("vocBtn not on page " + std::to_string(row->vocabularyButtonPage));
      if (c.name == "stoBtn" && (c.from > row->vocabularyPage || c.to < row->vocabularyPage))
        missing.push_back("stoBtn not on page " + std::to_string(row->vocabularyPage));
    }
    return missing;
  });
  return true;
}();

}  // namespace

StoryPlayer::StoryPlayer(engine::Clip& clip)
    : Component(clip), turner(clip, [this] {
        PageTurner::Options o = PageTurner::sectionOptions();
        o.handCursor = PageTurner::HandCursor::Never;
        o.pagesAfterLastTurnable = 1;  // the vocabulary page
        // The opening sound is held in mySound0, so a turn before the first play skips the reset.
        o.beforeTurn = [this] {
          if (mySound) playerReset();
        };
        return o;
      }()) {}

void StoryPlayer::onEnterPage(int page) {
  // Page 1 selects narration 0, page 4 narration 3.
  counter = page - 1;
  ++pageEntries;
  if (page == 1) firstPageSetUp();
  // Narration buttons that a page places afresh take their clicks too (keyed: no doubles).
  if (row && page < row->vocabularyPage) wireNarrationButtons();
  if (row && page == row->vocabularyButtonPage)
    if (auto b = clip().child("vocBtn")) {
      b->setHandCursor(true);
      b->on(engine::EventType::Click, "Voca", [this](engine::Event&) { Voca(); });
    }
  if (row && page == row->vocabularyPage)
    if (auto b = clip().child("stoBtn")) {
      b->setHandCursor(true);
      b->on(engine::EventType::Click, "stoBtn1", [this](engine::Event&) { stoBtn1(); });
    }
}

// Without a row the set-up ends after the log line: no opening sound, no turner set-up and no
// track bar.
void StoryPlayer::firstPageSetUp() {
  clip().stop();
  turner.resetColor();
  row = content::storyRow(modulePath(), symbolName());
  if (!row) {
    engine::debugLog("StoryPlayer in " + modulePath() + ": no story for symbol " + symbolName());
    return;
  }
  mySound0 = makeSound(row->openingSound);
  myChannel0 = mySound0->play(0);
  turner.initi();
  lastPosition = 0;
  // Makes the next play build a new sound even when mySound still holds a narration from an
  // earlier visit.
  pauseNotStop = false;
  // A tick still registered from an earlier visit finds no playback and leaves the new knob alone.
  myChannel = nullptr;
  soundsArray = row->narrations;
  counter = 0;
  Main();
}

void StoryPlayer::Main() {
  wireNarrationButtons();
  // The player is in the display tree whenever its page script runs.
  init();
}

void StoryPlayer::wireNarrationButtons() {
  using engine::EventType;
  if (auto b = clip().child("play_btn"))
    b->on(EventType::Click, "onClickPlay", [this](engine::Event&) { onClickPlay(); });
  if (auto b = clip().child("stop_btn"))
    b->on(EventType::Click, "onClickStop", [this](engine::Event&) { onClickStop(); });
  if (auto b = clip().child("pause_btn"))
    b->on(EventType::Click, "onClickPause", [this](engine::Event&) { onClickPause(); });
}

void StoryPlayer::init() {
  // Page 1 can be entered again, and the old bar must go before its pointers are overwritten.
  removeTrackBar();
  Rect = engine::Clip::create(&stage(), "Rect");
  Rect->graphics().beginFill(0xFABEAC);
  Rect->graphics().drawRoundRect(410, 650, kTrackWidth, 25, 15, 15);
  Rect->graphics().endFill();
  clip().addChild(Rect);
  _trackBar = engine::Clip::create(&stage(), "_trackBar");
  _trackBar->graphics().beginFill(0xFFFFFF);
  // The shape is drawn at 413, so the clip's own x serves as the offset along the track, with 0 at
  // the left end.
  _trackBar->graphics().drawRect(413, 648, 10, 28);
  _trackBar->graphics().endFill();
  clip().addChild(_trackBar);
  knobDragged = false;
}

// Ends a running drag before its clip is discarded. Calling it with no bar present does no harm,
// as on the first entry to page 1.
void StoryPlayer::removeTrackBar() {
  if (knobDragged) stage().stopDrag();
  knobDragged = false;
  stage().off(engine::EventType::Release, "onMouseup", &clip());
  // Loops over pointers to the members so that reset clears the members themselves; the other
  // methods test _trackBar for null.
  for (engine::ClipPtr* part : {&Rect, &_trackBar})
    if (*part) {
      (*part)->discard();
      part->reset();
    }
}

// Only a paused narration is resumed; after a stop, a page turn or a new start pauseNotStop is
// false and the sound for counter is created.
void StoryPlayer::onClickPlay() {
  stage().sounds().stopAll();
  if (!pauseNotStop || !mySound) {
    const std::string& path =
        soundsArray[static_cast<size_t>(std::clamp(counter, 0, content::kNarrationCount - 1))];
    auto sound = makeSound(path);
    mySound = sound;
    // The completion comes in a later dispatch, when the player may be gone.
    engine::ClipWeak player = clip().weak_from_this();
    // entry keeps the count at the time of the click: a play on entry 5 whose load ends after
    // entry 6 is dropped.
    sound->onLoaded([this, player, sound, entry = pageEntries] {
      engine::ClipPtr alive = player.lock();
      if (alive && !alive->discarded() && entry == pageEntries) onLoaded(sound);
    });
  }
  pauseNotStop = false;
  // Playback is requested at once, without waiting for onLoaded; only the tick and the knob's
  // handlers wait.
  myChannel = mySound->play(lastPosition);
  showPlayLook(true);
}

void StoryPlayer::onLoaded(const std::shared_ptr<engine::Sound>& loaded) {
  // A load that completes after a newer play belongs to a narration that is no longer the
  // player's (nor does one whose page was left): it must not arm the knob for it.
  if (loaded != mySound) return;
  stage().onTick("onTick", &clip(), [this] { onTick(); });
  armKnob();
}

void StoryPlayer::onTick() {
  if (!_trackBar || !myChannel || !mySound) return;  // the knob may have been removed
  const double length = mySound->length();
  if (length <= 0) return;
  _trackBar->setHandCursor(true);
  // Position 15 in a length of 60 puts the knob at 330 * 15 / 60 = 82.5.
  setKnobOffset(kTrackWidth * myChannel->position() / length);
}

// lastPosition is read after stopAll, so resuming depends on a stopped playback still reporting
// where it was.
void StoryPlayer::onClickPause() {
  if (mySound) stage().sounds().stopAll();
  lastPosition = myChannel ? myChannel->position() : 0;
  if (myChannel) myChannel->stop();
  showPlayLook(false);
  pauseNotStop = true;
}

void StoryPlayer::onClickStop() {
  lastPosition = 0;
  stage().sounds().stopAll();
  setKnobOffset(0);
  // myChannel is still set here, so another tick would move the knob away from 0 again.
  stage().offTick("onTick", &clip());
  showPlayLook(false);
  pauseNotStop = false;
}

void StoryPlayer::onMousedown() {
  if (!_trackBar) return;
  lastPosition = myChannel ? myChannel->position() : 0;
  if (myChannel) myChannel->stop();
  // With no channel onTick returns early and does not pull the knob away from the pointer during
  // the drag.
  myChannel = nullptr;
  _trackBar->setHandCursor(true);
  knobDragged = true;
  // Zero height at the knob's own y allows sideways movement only, from 0 to kTrackWidth.
  stage().startDrag(*_trackBar, engine::Rect{0, _trackBar->y(), kTrackWidth, 0});
  // Listens on the stage because the pointer may have left the knob when it is released.
  stage().on(engine::EventType::Release, "onMouseup", &clip(),
             [this](engine::Event&) { onMouseup(); });
}

void StoryPlayer::onMouseup() {
  if (!_trackBar || !mySound) return;
  // The release over the knob and the release that ends its drag are one release.
  stage().off(engine::EventType::Release, "onMouseup", &clip());
  stage().sounds().stopAll();
  if (knobDragged) stage().stopDrag();
  knobDragged = false;
  const double length = mySound->length();
  // The reverse of onTick: a knob at 82.5 in a length of 60 starts at 15.
  const double from = length * _trackBar->x() / kTrackWidth;
  myChannel = mySound->play(from);
  lastPosition = from;
}

// row needs no test because this handler is wired only once a row was found.
void StoryPlayer::Voca() {
  clip().gotoPage(row->vocabularyPage);
  removeTrackBar();
  stage().sounds().stopAll();
}

// Entering page 1 does the rest through firstPageSetUp, including a new track bar.
void StoryPlayer::stoBtn1() {
  clip().gotoPage(1);
}

// Does what onClickStop does and also disarms the knob. mySound is kept, but with pauseNotStop
// false the next play replaces it.
void StoryPlayer::playerReset() {
  stage().sounds().stopAll();
  setKnobOffset(0);
  stage().offTick("onTick", &clip());
  showPlayLook(false);
  pauseNotStop = false;
  lastPosition = 0;
  // The knob stays still until the next page's narration has loaded: until then a press or
  // release on it would play the narration of the page just left.
  disarmKnob();
}

void StoryPlayer::armKnob() {
  if (!_trackBar) return;
  using engine::EventType;
  _trackBar->on(EventType::Press, "onMousedown", [this](engine::Event&) { onMousedown(); });
  _trackBar->on(EventType::Release, "onMouseup", [this](engine::Event&) { onMouseup(); });
}

void StoryPlayer::disarmKnob() {
  if (!_trackBar) return;
  _trackBar->off(engine::EventType::Press, "onMousedown");
  _trackBar->off(engine::EventType::Release, "onMouseup");
}

void StoryPlayer::setKnobOffset(double offset) {
  if (_trackBar) _trackBar->setX(offset);
}

void StoryPlayer::showPlayLook(bool playing) {
  // The page shown may lack a narration button (the vocabulary page).
  if (auto b = clip().child("pause_btn")) b->setVisible(playing);
  if (auto b = clip().child("play_btn")) b->setVisible(!playing);
}

}  // namespace courseware
