// The device clock: the SDL device (dummy driver), the fallback without a device, and the
// feeder thread keeping a stream ahead of an audio thread that pulls in real time.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/backend/mp3_decoder.h"
#include "engine/backend/sdl_audio.h"
#include "sound_test_support.h"

namespace sound_test {
namespace {

using namespace std::chrono_literals;

void playForAWhile(engine::SoundEngine& e) {
  auto sound = e.makeSound("sounds/main/phrase.mp3", 1);
  auto pb = sound->play(500);
  e.endDispatch();
  std::this_thread::sleep_for(400ms);
  e.endDispatch();
  EXPECT_TRUE(pb->playing());
  EXPECT_GT(pb->position(), 600);
  EXPECT_LT(pb->position(), 2500);
  e.stopAll();
  e.endDispatch();
  const double frozen = pb->position();
  std::this_thread::sleep_for(100ms);
  e.endDispatch();
  EXPECT_EQ(pb->position(), frozen);
}

TEST_F(SoundTest, DeviceEnginePlaysInRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto e = engine::makeDeviceSoundEngine(appFolder());
  playForAWhile(*e);
  // Stopped, the device rests; the next play must wake it.
  playForAWhile(*e);
  EXPECT_TRUE(debugLines.empty());
}

TEST_F(SoundTest, WithoutAnAudioDeviceTheEngineGoesOnSilently) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto e = engine::makeDeviceSoundEngine(appFolder());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(debugLines.size(), 1u);
  playForAWhile(*e);
  playForAWhile(*e);
}

// The test thread stands in for the device, pulling 10 ms at a time at the device's pace;
// what it gets must be the whole decoded sound, without a gap.
TEST_F(SoundTest, FeederKeepsAStreamAheadOfTheAudioThread) {
  engine::SoundEngine device(appFolder(), engine::mp3DecoderOpener(),
                             engine::SoundEngine::Clock::Device, {{44100, 2}, 0});
  auto sound = device.makeSound("sounds/main/word.mp3", 1);
  auto pb = sound->play();
  device.endDispatch();
  std::vector<float> pulled;
  std::vector<float> block(441 * 2);
  for (int i = 0; i < 80; ++i) {
    device.render(block.data(), 441);
    pulled.insert(pulled.end(), block.begin(), block.end());
    std::this_thread::sleep_for(10ms);
  }
  device.endDispatch();
  EXPECT_FALSE(pb->playing());
  EXPECT_DOUBLE_EQ(pb->position(), sound->length());

  auto reference = engine->makeSound("sounds/main/word.mp3", 1);
  playNow(*reference);
  engine->advance(0.8);
  const auto whole = engine->takeMixed();
  ASSERT_EQ(whole.size(), pulled.size());
  float worst = 0;
  for (size_t i = 0; i < whole.size(); ++i)
    worst = std::max(worst, std::fabs(whole[i] - pulled[i]));
  EXPECT_LT(worst, 1e-6f);
}

}  // namespace
}  // namespace sound_test
