#include "engine/backend/sdl_audio.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/backend/mp3_decoder.h"
#include "engine/console.h"

namespace engine {

namespace {

// 512 frames at 44.1 kHz: 11.6 ms per device buffer, inside the 20 ms a press may take to
// be heard.
constexpr int kBufferFrames = 512;

// What the audio callback talks to; set once the engine exists, cleared before it goes.
struct CallbackTarget {
  std::atomic<SoundEngine*> engine{nullptr};
};

void audioCallback(void* userdata, Uint8* stream, int len) {
  auto* target = static_cast<CallbackTarget*>(userdata);
  SoundEngine* engine = target->engine.load();
  auto* out = reinterpret_cast<float*>(stream);
  if (!engine) {
    SDL_memset(stream, 0, static_cast<size_t>(len));
    return;
  }
  const auto& format = engine->deviceFormat();
  engine->render(out,
                 static_cast<size_t>(len) / sizeof(float) / static_cast<size_t>(format.channels));
}

class DeviceSoundEngine : public SoundEngine {
 public:
  DeviceSoundEngine(const std::string& appFolder, AudioFormat format,
                    std::unique_ptr<CallbackTarget> target, SDL_AudioDeviceID device)
      : SoundEngine(appFolder, mp3DecoderOpener(), Clock::Device, {format}),
        target_(std::move(target)),
        device_(device) {
    if (device_) {
      target_->engine = this;
      SDL_PauseAudioDevice(device_, 0);
    } else {
      silentClock_ = std::thread([this] { runSilentClock(); });
    }
  }

  void endDispatch() override {
    SoundEngine::endDispatch();
    if (!playing().empty()) wake();
  }

  // Called once per frame: after a second with nothing playing the device (or the silent
  // clock) rests, so an idle courseware costs almost no processor time.
  void advance(double seconds) override {
    SoundEngine::advance(seconds);
    if (!playing().empty()) {
      idleFrames_ = 0;
    } else if (++idleFrames_ == kIdleFrames) {
      resting_ = true;
      if (device_) SDL_PauseAudioDevice(device_, 1);
    }
  }

  ~DeviceSoundEngine() override {
    if (device_) {
      SDL_CloseAudioDevice(device_);  // waits for a running callback to return
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      quit_ = true;
      silentClock_.join();
    }
  }

 private:
  // Without a device, playbacks still move on in real time and end as they would.
  void runSilentClock() {
    const AudioFormat& format = deviceFormat();
    std::vector<float> scratch(static_cast<size_t>(kBufferFrames * format.channels));
    const auto period = std::chrono::microseconds(1000000LL * kBufferFrames / format.rate);
    auto next = std::chrono::steady_clock::now();
    while (!quit_) {
      if (resting_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        next = std::chrono::steady_clock::now();
        continue;
      }
      render(scratch.data(), kBufferFrames);
      next += period;
      std::this_thread::sleep_until(next);
    }
  }

  void wake() {
    idleFrames_ = 0;
    if (!resting_) return;
    resting_ = false;
    if (device_) SDL_PauseAudioDevice(device_, 0);
  }

  static constexpr int kIdleFrames = 30;
  std::unique_ptr<CallbackTarget> target_;
  SDL_AudioDeviceID device_;
  int idleFrames_ = 0;
  std::atomic<bool> resting_{false};
  std::atomic<bool> quit_{false};
  std::thread silentClock_;
};

}  // namespace

std::unique_ptr<SoundEngine> makeDeviceSoundEngine(const std::string& appFolder) {
  auto target = std::make_unique<CallbackTarget>();
  AudioFormat format;
  SDL_AudioDeviceID device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, have{};
    want.freq = format.rate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(format.channels);
    want.samples = kBufferFrames;
    want.callback = audioCallback;
    want.userdata = target.get();
    device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device) {
      format = {have.freq, have.channels};
    } else {
      debugLog(std::string("sound: no audio device (") + SDL_GetError() +
               "), playing on a silent clock");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  } else {
    debugLog(std::string("sound: no audio (") + SDL_GetError() + "), playing on a silent clock");
  }
  return std::make_unique<DeviceSoundEngine>(appFolder, format, std::move(target), device);
}

}  // namespace engine
