#pragma once
// A reading text: the scroll pane with, where its row names a recording, a heading word0
// beside the pane's children. The word is not inside the text, so scrolling never moves it
// and the window never clips it; the pane and the word do not act on each other.

#include "audio/speaking_word.h"
#include "shell/scroll_pane.h"

namespace courseware {

class Reading0 : public ScrollPane {
 public:
  explicit Reading0(engine::Clip& clip)
      : ScrollPane(clip), heading_(*this, SpeakingVariant::Heading) {}
  void onEnterPage(int page) override;

  const SpeakingWords& heading() const { return heading_; }
  const std::vector<std::string>& addSoundArray() const { return heading_.soundArray(); }

 private:
  SpeakingWords heading_;
};

}  // namespace courseware
