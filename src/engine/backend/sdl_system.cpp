/*
 * Forwards requests to SDL or to the window, which may be null.
 */
#include "engine/backend/sdl_system.h"

#include <SDL.h>

#include "engine/backend/window.h"
#include "engine/console.h"

namespace engine {

void SdlSystem::setFullScreen(bool on) {
  if (window_) window_->setFullScreen(on);
}

void SdlSystem::exitApplication() {
  // Set even without a window, so exitRequested() still reports it.
  exitRequested_ = true;
  if (window_) window_->quit();
}

void SdlSystem::openAddress(const std::string& address) {
  // A failure is only logged; the caller gets no result.
  if (SDL_OpenURL(address.c_str()) != 0)
    debugLog("the system could not open " + address + ": " + SDL_GetError());
}

}  // namespace engine
