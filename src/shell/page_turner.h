#pragma once
// The back and next buttons of a page container. The turner is a part that the container's
// component owns: it is bound to the container clip, finds `back_mc` and `next_mc` among the
// container's children (the same objects on every page) and turns the container's pages.
//
//   Main (a section):  turner_{clip(), PageTurner::sectionOptions()};  turner_.initi();
//   the dictionary:    turner_{clip(), PageTurner::dictionaryOptions()};
//   the story player:  options = sectionOptions(); options.handCursor = HandCursor::Never;
//                      options.pagesAfterLastTurnable = 1; options.beforeTurn = ...;
//
// A button is usable (mouse input, brightness 0, hand cursor where the options say so) or
// dimmed (no mouse input for it or its children, brightness -0.3, no hand cursor where the
// options say so; it stays visible). `next_mc` is dimmed exactly while the last turnable page
// or a page after it is shown, `back_mc` exactly while page 1 is shown.

#include <functional>

#include "engine/clip.h"

namespace courseware {

class PageTurner {
 public:
  static constexpr double kDimmedBrightness = -0.3;
  static constexpr double kUsableBrightness = 0;

  enum class HandCursor {
    WithLooks,   // usable buttons get the hand cursor, dimmed ones lose it (sections)
    OnceInInit,  // both buttons get it in initi and keep it (the dictionary)
    Never,       // the turner never sets it (the story player)
  };

  struct Options {
    bool stopAllBeforeNext = true;  // stop all sounds, then show the next page
    bool stopAllAfterBack = true;   // show the previous page, then stop all sounds
    HandCursor handCursor = HandCursor::WithLooks;
    // Pages after the last page that next reaches (the story's vocabulary page: 1).
    int pagesAfterLastTurnable = 0;
    // Runs before each turn's page change (after the stop of next); the container's own work.
    std::function<void()> beforeTurn;
    // Runs right after each turn's page change with the page reached, before the buttons'
    // looks change (and before the stop of back).
    std::function<void(int page)> afterTurn;
  };

  // Sections: stops all sounds on every turn (next before turning, back after turning).
  static Options sectionOptions();
  // The dictionary: no stops; the hand cursor set once in initi.
  static Options dictionaryOptions();

  PageTurner(engine::Clip& container, Options options);
  // The buttons' handlers point at this turner: it stays where its owner made it.
  PageTurner(const PageTurner&) = delete;
  PageTurner& operator=(const PageTurner&) = delete;

  // The turner's set-up, from the container's first-page set-up: the hand cursors (as the
  // options say), `back_mc` dimmed on page 1, `next_mc` dimmed when there is no page for it
  // to turn to and usable otherwise, and the clicks of both buttons wired (a second call
  // doubles nothing).
  void initi();
  // The click of `next_mc` and of `back_mc`. A turn at either end does nothing.
  void nextFun();
  void backFun();

  // Sets the brightness of the container's colour setting `color` and returns it; applying
  // the result to a button copies it, so the button keeps its look when `color` changes.
  engine::ColorTransform set_brightness(double brightness);
  // Makes a fresh colour setting (each first-page set-up does).
  void resetColor() { color_ = {}; }
  const engine::ColorTransform& color() const { return color_; }

  // The looks of one turn button.
  void dim(engine::Clip& button);
  void makeUsable(engine::Clip& button);

  engine::ClipPtr backButton() const;
  engine::ClipPtr nextButton() const;
  // The last page that next reaches: the container's last page less pagesAfterLastTurnable
  // (at least 1).
  int lastTurnablePage() const;
  const Options& options() const { return options_; }

 private:
  void stopAllSounds();

  engine::Clip& container_;
  Options options_;
  engine::ColorTransform color_;
};

}  // namespace courseware
