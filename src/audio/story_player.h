#pragma once
// The page container of a story module: the page turner with the story's differences, an
// opening sound on every entry to page 1, one narration per story page played with play,
// pause and stop and followed by a knob on a drawn track bar, and the vocabulary button and
// story button that lead to the vocabulary page and back to page 1.

#include <array>
#include <memory>
#include <string>

#include "content/player_rows.h"
#include "engine/component.h"
#include "shell/page_turner.h"

namespace courseware {

class StoryPlayer : public engine::Component {
 public:
  static constexpr double kTrackWidth = 330;

  explicit StoryPlayer(engine::Clip& clip);
  void onEnterPage(int page) override;

 private:
  void firstPageSetUp();
  void Main();
  void wireNarrationButtons();
  void init();
  void removeTrackBar();
  void onClickPlay();
  void onClickPause();
  void onClickStop();
  void onLoaded(const std::shared_ptr<engine::Sound>& loaded);
  void onTick();
  void onMousedown();
  void onMouseup();
  void Voca();
  void stoBtn1();
  void playerReset();
  void armKnob();
  void disarmKnob();
  void setKnobOffset(double offset);
  void showPlayLook(bool playing);

  const content::StoryRow* row = nullptr;
  PageTurner turner;
  std::shared_ptr<engine::Sound> mySound0;
  std::shared_ptr<engine::Playback> myChannel0;
  std::array<std::string, content::kNarrationCount> soundsArray;
  int counter = 0;
  std::shared_ptr<engine::Sound> mySound;
  std::shared_ptr<engine::Playback> myChannel;  // none: no playback, or the idle one at 0
  double lastPosition = 0;
  bool pauseNotStop = false;
  bool knobDragged = false;
  int pageEntries = 0;  // counts page changes, so a late load of a page left is ignored
  engine::ClipPtr Rect, _trackBar;
};

}  // namespace courseware
