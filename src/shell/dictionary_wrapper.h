#pragma once
// The dictionary wrapper (`mainTab_mc` of the application folder's dictionary module): a
// slot showing the dictionary and a return button.

#include "shell/menu_screen.h"

namespace courseware {

class Song : public MenuScreen {
 public:
  static constexpr const char* kDictionaryPath = "contents/mainScenes/dictionary/dictionary";

  using MenuScreen::MenuScreen;
  void init() override;
};

}  // namespace courseware
