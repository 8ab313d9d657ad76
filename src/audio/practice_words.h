#pragma once
// The practice list of a grammar section: words word0..word<N-1> that speak when pressed.

#include "audio/speaking_word.h"
#include "engine/component.h"

namespace courseware {

class PracticeWords : public engine::Component {
 public:
  explicit PracticeWords(engine::Clip& clip)
      : engine::Component(clip), words_(*this, SpeakingVariant::Practice) {}
  void onEnterPage(int page) override;

  const SpeakingWords& words() const { return words_; }

 private:
  SpeakingWords words_;
};

}  // namespace courseware
