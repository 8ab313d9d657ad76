/*
 * Passes full-screen and exit requests to whichever window is attached, and does without when
 * there is none.
 */
#include "engine/backend/sdl_system.h"

#include "engine/backend/window.h"

namespace engine {

SdlSystem::SdlSystem(Window* window, std::string opener) : opener_(std::move(opener)) {
  attach(window);
}

SdlSystem::~SdlSystem() {
  // The window must still exist here: its callback captures this object and is cleared first.
  attach(nullptr);
}

void SdlSystem::attach(Window* window) {
  if (window_) window_->onWake(nullptr);
  window_ = window;
  if (window_) window_->onWake([this] { opener_.reap(); });
}

void SdlSystem::setFullScreen(bool on) {
  if (window_) window_->setFullScreen(on);
}

void SdlSystem::exitApplication() {
  exitRequested_ = true;
  if (window_) window_->quit();
}

void SdlSystem::openAddress(const std::string& address) {
  opener_.open(address);
}

}  // namespace engine
