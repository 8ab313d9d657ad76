#pragma once
// The root of a unit's conversation module: page 1 the conversation, page 2 the vocabulary.
// `vocBtn` (page 1) leads to the vocabulary and `converBtn` (page 2) back; page 1 starts the
// opening sound on every entry, and each switch leaves the application silent.

#include <memory>
#include <string>

#include "engine/component.h"

namespace courseware {

class ConversationSwitch : public engine::Component {
 public:
  static constexpr const char* kOpeningSound = "sounds/main/add.mp3";

  using engine::Component::Component;
  void onEnterPage(int page) override;

  void initi();   // wires vocBtn
  void Voca();    // to the vocabulary page
  void conver();  // back to the conversation page

 private:
  std::string addSoundArray0_ = kOpeningSound;
  std::shared_ptr<engine::Sound> mySound0_;
  std::shared_ptr<engine::Playback> myChannel0_;
};

}  // namespace courseware
