/*
 * Wraps one stage built from a config and forwards input to it. Pointer calls reach the stage at
 * once without advancing a frame; frames pass only through tick, which wait also uses.
 */
#include "app/session.h"

#include <cmath>

#include "engine/sound_engine.h"

namespace app {

Session::Session(const std::string& appFolder, engine::SoundSystem& sounds,
                 engine::SystemHooks& system, uint64_t seed)
    : appFolder_(appFolder) {
  engine::StageConfig config;
  config.appFolder = appFolder;
  config.sounds = &sounds;
  config.system = &system;
  config.seed = seed;
  stage_ = std::make_unique<engine::Stage>(config);
}

Session::Session(const std::string& appFolder, std::unique_ptr<engine::SoundSystem> sounds,
                 std::unique_ptr<engine::FakeSystem> system, uint64_t seed)
    : Session(appFolder, *sounds, *system, seed) {
  // The stage already refers to both objects; moving the unique_ptrs keeps their addresses, so
  // those references stay valid.
  ownSounds_ = std::move(sounds);
  ownSystem_ = std::move(system);
  recorded_ = ownSystem_.get();
}

std::unique_ptr<Session> Session::headless(const std::string& appFolder, uint64_t seed) {
  // Plain new, because make_unique cannot reach the private constructor.
  return std::unique_ptr<Session>(new Session(appFolder, engine::makeHeadlessSoundEngine(appFolder),
                                              std::make_unique<engine::FakeSystem>(), seed));
}

Session::~Session() = default;

bool Session::start(const std::string& firstModule) {
  return stage_->loadFirstModule(firstModule);
}

void Session::tick(int frames) {
  for (int i = 0; i < frames; ++i) {
    stage_->tick();
    if (afterTick_) afterTick_();
  }
}

void Session::wait(double seconds) {
  // Rounds to the nearest whole frame, so a wait under half a frame runs no tick.
  tick(static_cast<int>(std::lround(seconds * engine::Stage::kFrameRate)));
}

void Session::moveTo(engine::Point p) {
  stage_->mouseMove(p.x, p.y);
}

void Session::press(engine::Point p) {
  stage_->mouseMove(p.x, p.y);
  stage_->mouseDown(p.x, p.y);
}

void Session::release(engine::Point p) {
  stage_->mouseMove(p.x, p.y);
  stage_->mouseUp(p.x, p.y);
}

void Session::click(engine::Point p) {
  press(p);
  // press has already moved the pointer here, and no tick runs between down and up.
  stage_->mouseUp(p.x, p.y);
}

}  // namespace app
