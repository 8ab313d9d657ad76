#pragma once
// The operating system as the courseware asks for it, through SDL: full screen and exit act
// on the window; web pages and mail messages go to the desktop's handlers by SDL_OpenURL,
// with no shell in between.

#include "engine/system.h"

namespace engine {

class Window;

class SdlSystem : public SystemHooks {
 public:
  explicit SdlSystem(Window* window = nullptr) : window_(window) {}
  void attach(Window* window) { window_ = window; }

  void setFullScreen(bool on) override;
  // Ends the window's frame loop; the program then leaves main.
  void exitApplication() override;
  bool exitRequested() const { return exitRequested_; }

 protected:
  void openAddress(const std::string& address) override;

 private:
  Window* window_;
  bool exitRequested_ = false;
};

}  // namespace engine
