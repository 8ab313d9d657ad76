#pragma once
// The launcher module's root: the first screen of the run. It stays on its page 1 and
// switches the display to full screen; its `mainScene_mc` does the rest.

#include "engine/component.h"

namespace courseware {

class Launcher : public engine::Component {
 public:
  using Component::Component;
  void onEnterPage(int page) override;
};

}  // namespace courseware
