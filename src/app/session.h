#pragma once
// A running courseware: the stage on an application folder with a sound system and the
// system hooks, started on its first module. The application, the script driver, the tests
// and the benchmarks all start the courseware this way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/stage.h"

namespace app {

class Session {
 public:
  // On the caller's sound system and hooks, which must outlive the session.
  Session(const std::string& appFolder, engine::SoundSystem& sounds, engine::SystemHooks& system,
          uint64_t seed = 1);
  // Without devices: silent audio on a virtual clock, and hooks that only record what was
  // asked of them (full screen, exit, addresses opened).
  static std::unique_ptr<Session> headless(const std::string& appFolder, uint64_t seed = 1);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads the first module; the stage takes its size from it. False (and a debug line) when
  // the module cannot be read: the stage then stays empty.
  bool start(const std::string& firstModule = "launcher");

  engine::Stage& stage() { return *stage_; }
  const std::string& appFolder() const { return appFolder_; }
  // What a headless session's hooks recorded; none on real devices.
  const engine::FakeSystem* recordedSystem() const { return recorded_; }

  void tick(int frames = 1);
  void wait(double seconds);
  // Runs `fn` after every tick, where a window's frame loop would draw; none: nothing.
  void afterEachTick(std::function<void()> fn) { afterTick_ = std::move(fn); }
  // The pointer at a stage point, through the normal hit rules.
  void moveTo(engine::Point p);
  void press(engine::Point p);
  void release(engine::Point p);
  void click(engine::Point p);

 private:
  Session(const std::string& appFolder, std::unique_ptr<engine::SoundSystem> sounds,
          std::unique_ptr<engine::FakeSystem> system, uint64_t seed);

  std::string appFolder_;
  std::unique_ptr<engine::SoundSystem> ownSounds_;
  std::unique_ptr<engine::FakeSystem> ownSystem_;
  const engine::FakeSystem* recorded_ = nullptr;
  std::function<void()> afterTick_;
  // Last, so it goes first: its clips may still hold sounds of the sound system.
  std::unique_ptr<engine::Stage> stage_;
};

}  // namespace app
