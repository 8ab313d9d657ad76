/*
 * Turns presses on clips named word0, word1 and so on into playback. An owner calls reset() with
 * its paths and then wire(), which attaches the handlers; a press enlarges the word, reads the
 * list index from its name and restarts the shared playback. A release only restores the size and
 * leaves the recording playing. The variant's rules set the scale, the reach of the stop and how
 * the index is read.
 */
#include "audio/speaking_word.h"

#include "engine/console.h"
#include "engine/stage.h"

namespace courseware {

const SpeakingRules& speakingRules(SpeakingVariant v) {
  using S = SpeakingRules::Shrinks;
  // The rule sets are static, so the returned references stay valid for the whole run.
  static const SpeakingRules heading{true, 1.05, true, S::Word0, "onOutOfword"};
  static const SpeakingRules practice{true, 1.1, true, S::ReleasedWord, "word_stopsound"};
  static const SpeakingRules exercise{false, 1.05, false, S::LastPressed, "onOutOfword"};
  switch (v) {
    case SpeakingVariant::Heading:
      return heading;
    case SpeakingVariant::Practice:
      return practice;
    case SpeakingVariant::Exercise:
      break;
  }
  return exercise;
}

std::optional<unsigned> indexAfterPrefix(std::string_view name, std::string_view prefix,
                                         bool wholeNumber) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto digits = name.substr(prefix.size());
  // With one digit read, "word12" gives 1; with the whole number, 12.
  if (!wholeNumber) digits = digits.substr(0, 1);
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Tested before each multiplication, this keeps value at 1000009 or less, so the arithmetic
    // cannot overflow a 32-bit unsigned.
    if (value > 100000) return std::nullopt;  // no list is that long
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value;
}

void OwnerPlayback::restart(const std::string& path) {
  mySound_ = owner_.makeSound(path);
  // The old channel is stopped even when the new sound could not be made; the next line then
  // replaces it with null.
  stop();
  myChannel_ = mySound_ ? mySound_->play(0) : nullptr;
}

void OwnerPlayback::stop() {
  if (myChannel_) myChannel_->stop();
}

void OwnerPlayback::reset() {
  // This lets go of the sound and channel without stopping them; call stop() first where silence
  // is needed.
  mySound_.reset();
  myChannel_.reset();
}

SpeakingWords::SpeakingWords(engine::Component& owner, SpeakingVariant variant,
                             std::vector<std::string> soundPaths)
    : owner_(owner), variant_(variant), soundArray_(std::move(soundPaths)), playback_(owner) {}

void SpeakingWords::reset(std::vector<std::string> soundPaths) {
  soundArray_ = std::move(soundPaths);
  playback_.reset();
  currentobj_.reset();
  num_ = 0;
}

std::size_t SpeakingWords::wiredCount() const {
  if (variant_ == SpeakingVariant::Heading) return soundArray_.empty() ? 0 : 1;
  // Exercise names are read by a single digit, so word10 would play entry 1; the cap keeps to
  // word0..word9.
  if (variant_ == SpeakingVariant::Exercise && soundArray_.size() > 10) return 10;
  return soundArray_.size();
}

engine::ClipPtr SpeakingWords::word(std::size_t k) const {
  return owner_.clip().child("word" + std::to_string(k));
}

void SpeakingWords::wire() {
  if (variant_ == SpeakingVariant::Exercise) num_ = 0;
  const auto& rules = speakingRules(variant_);
  for (std::size_t k = 0; k < wiredCount(); ++k) {
    auto w = word(k);
    if (!w) {
      engine::debugLog(owner_.modulePath() + ": " + owner_.symbolName() + " has no word" +
                       std::to_string(k));
      continue;
    }
    w->setHandCursor(true);
    w->setMouseChildren(false);
    w->on(engine::EventType::Press, "word_playsound",
          [this](engine::Event& e) { word_playsound(*e.currentTarget); });
    if (variant_ == SpeakingVariant::Practice) {
      w->on(engine::EventType::Release, rules.releaseHandler,
            [this](engine::Event& e) { word_stopsound(*e.currentTarget); });
    } else {
      w->on(engine::EventType::Release, rules.releaseHandler,
            [this](engine::Event& e) { onOutOfword(*e.currentTarget); });
    }
  }
}

void SpeakingWords::word_playsound(engine::Clip& pressed) {
  const auto& rules = speakingRules(variant_);
  // When the rule is false, other sounds play on and only the owner's own playback is stopped, by
  // restart().
  if (rules.pressStopsAll) owner_.stage().sounds().stopAll();

  // A heading has one recording, so its index is 0 whatever the clip's name, and currentobj_ is
  // left untouched.
  std::optional<unsigned> index = 0;
  if (variant_ != SpeakingVariant::Heading) {
    currentobj_ = pressed.self();
    index = indexAfterPrefix(pressed.name(), "word", rules.wholeNumberIndex);
    num_ = index.value_or(0);
  }
  pressed.setScale(rules.pressScale);

  // A name outside the sound list plays nothing; the word still grows.
  if (!index || *index >= soundArray_.size()) return;
  playback_.restart(soundArray_[*index]);
}

void SpeakingWords::onOutOfword(engine::Clip& released) {
  if (variant_ == SpeakingVariant::Heading) {
    if (auto w = word(0)) w->setScale(1);
    return;
  }
  (void)released;
  // The word last pressed shrinks, not the one released on: press word2, release on word5, and
  // word2 returns to scale 1. The lock fails harmlessly if no word was pressed or the clip is
  // gone.
  if (auto last = currentobj_.lock()) last->setScale(1);
}

void SpeakingWords::word_stopsound(engine::Clip& released) {
  currentobj_ = released.self();
  released.setScale(1);
}

}  // namespace courseware
