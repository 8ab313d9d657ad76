#pragma once
// The application window (SDL2): full screen at the desktop's resolution with the stage
// letterboxed, mouse and keyboard handed to the stage in stage coordinates, the hand cursor
// where the stage asks for it, and a steady frame loop that draws only what changed.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Stage;

class Window {
 public:
  // Opens the window, full screen or in a window of the given size. None, and the reason in
  // `error`, when there is no display to show it on.
  static std::unique_ptr<Window> open(const std::string& title, bool fullScreen, int width,
                                      int height, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs the frame loop on the stage (Stage::kFrameRate ticks a second while the stage needs
  // ticks, none while it rests) until the window is closed or quit() is called.
  void run(Stage& stage);
  // Runs `fn` at every wake-up of the frame loop, at least four times a second; none: stop.
  void onWake(std::function<void()> fn);
  // Ends the frame loop at its next wake-up (or the next loop at once, when none runs);
  // safe from any thread.
  void quit() { quit_ = true; }
  bool quitting() const { return quit_; }

  void setFullScreen(bool on);
  bool fullScreen() const;
  // Frames drawn and ticks run since the window opened.
  long framesDrawn() const;
  long ticksRun() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::atomic<bool> quit_{false};
};

}  // namespace engine
