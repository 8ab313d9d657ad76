#pragma once
// Speaking words: clips named "word" + K inside a component (their owner) that play their
// recording from the start when pressed and are enlarged while pressed. Heading words, the
// practice lists and exercises all own their words through SpeakingWords, so the behaviour is
// written once here. An owner has one playback, which its words share (a sound board's
// numbers share it too, through playback()).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clip.h"
#include "engine/component.h"
#include "engine/sound.h"

namespace courseware {

enum class SpeakingVariant {
  Heading,   // the single word0 heading a sound board or a reading text
  Practice,  // each word of a grammar section's practice list
  Exercise,  // word0..word9 inside an exercise
};

// What tells the variants apart.
struct SpeakingRules {
  bool pressStopsAll;     // true: a press stops every sound; false: only the owner's
  double pressScale;      // both axes, absolute
  bool wholeNumberIndex;  // true: all characters after "word"; false: the one after it
  enum class Shrinks { Word0, ReleasedWord, LastPressed } releaseShrinks;
  const char* releaseHandler;  // key of the release handler
};
const SpeakingRules& speakingRules(SpeakingVariant v);

// The index in a name such as "num14" or "word3" after `prefix`: all remaining characters
// read as a decimal number (wholeNumber), or only the first one as a digit. None when the
// name does not start with the prefix or the characters are not digits.
std::optional<unsigned> indexAfterPrefix(std::string_view name, std::string_view prefix,
                                         bool wholeNumber = true);

// The owner's one playback (`myChannel`) and the sound it last made (`mySound`). Idle, holding
// nothing, until the first restart.
class OwnerPlayback {
 public:
  explicit OwnerPlayback(const engine::Component& owner) : owner_(owner) {}
  // Makes a sound from `path`, stops the previous playback and plays the new one from the
  // start. A missing file leaves no playback, so the next stop finds nothing to stop.
  void restart(const std::string& path);
  // Stops only this owner's playback; other sounds play on.
  void stop();
  void reset();  // idle again, as after a first-page set-up

  const std::shared_ptr<engine::Sound>& mySound() const { return mySound_; }
  const std::shared_ptr<engine::Playback>& myChannel() const { return myChannel_; }

 private:
  const engine::Component& owner_;
  std::shared_ptr<engine::Sound> mySound_;
  std::shared_ptr<engine::Playback> myChannel_;
};

// The speaking words of one owner. Entry K of the sound list is the recording of the owner's
// child "word" + K; a heading word is word0 alone with a list of one path. Keep it as a member
// of the owning component: its handlers refer to it and end with the owner's children.
class SpeakingWords {
 public:
  SpeakingWords(engine::Component& owner, SpeakingVariant variant,
                std::vector<std::string> soundPaths = {});
  SpeakingWords(const SpeakingWords&) = delete;
  SpeakingWords& operator=(const SpeakingWords&) = delete;

  // First-page set-up state: idle playback, no word pressed, Num_ 0, the given paths.
  void reset(std::vector<std::string> soundPaths);
  void setSoundPaths(std::vector<std::string> soundPaths) { soundArray_ = std::move(soundPaths); }

  // `init`: each wired word (word0..word<n-1>; word0 alone for a heading word) gets the hand
  // cursor, its press `word_playsound` and its release `onOutOfword` (`word_stopsound` for
  // practice words). Running it again adds no second handler. Exercise words: Num_ = 0.
  void wire();
  // Stops only this owner's playback (an exercise's check or again).
  void stop() { playback_.stop(); }

  void word_playsound(engine::Clip& word);
  void onOutOfword(engine::Clip& word);     // heading and exercise words
  void word_stopsound(engine::Clip& word);  // practice words

  SpeakingVariant variant() const { return variant_; }
  const std::vector<std::string>& soundArray() const { return soundArray_; }
  engine::Clip* currentobj() const { return currentobj_.lock().get(); }
  unsigned Num_() const { return num_; }
  OwnerPlayback& playback() { return playback_; }
  const std::shared_ptr<engine::Sound>& mySound() const { return playback_.mySound(); }
  const std::shared_ptr<engine::Playback>& myChannel() const { return playback_.myChannel(); }

 private:
  engine::ClipPtr word(std::size_t k) const;
  std::size_t wiredCount() const;

  engine::Component& owner_;
  SpeakingVariant variant_;
  std::vector<std::string> soundArray_;
  OwnerPlayback playback_;
  engine::ClipWeak currentobj_;
  unsigned num_ = 0;
};

}  // namespace courseware
