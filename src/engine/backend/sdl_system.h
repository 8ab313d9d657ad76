#pragma once
// The operating system as the courseware asks for it: full screen and exit act on the SDL
// window; web pages and mail messages go to the desktop's opener (xdg-open), started with
// no shell in between and reaped at the window's wake-ups.

#include "engine/backend/opener.h"
#include "engine/system.h"

namespace engine {

class Window;

class SdlSystem : public SystemHooks {
 public:
  explicit SdlSystem(Window* window = nullptr, std::string opener = "xdg-open");
  ~SdlSystem() override;
  SdlSystem(const SdlSystem&) = delete;
  SdlSystem& operator=(const SdlSystem&) = delete;
  void attach(Window* window);

  void setFullScreen(bool on) override;
  // Ends the window's frame loop; the program then leaves main.
  void exitApplication() override;
  bool exitRequested() const { return exitRequested_; }
  // Collects openers that have ended; returns how many still run.
  size_t reapOpeners() { return opener_.reap(); }

 protected:
  void openAddress(const std::string& address) override;

 private:
  Window* window_ = nullptr;
  Opener opener_;
  bool exitRequested_ = false;
};

}  // namespace engine
