#include "engine/backend/sdl_audio.h"

#include <SDL.h>
#include <alsa/asoundlib.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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

// The engine on the SDL device. While nothing plays the device rests: SDL keeps a paused
// device's thread writing silence every buffer (about 90 wake-ups a second), so resting also
// holds the device's lock, which stops that thread before its next buffer until a sound
// plays again. Resuming is releasing the lock: the next buffer is mixed at once.
class DeviceSoundEngine : public SoundEngine {
 public:
  DeviceSoundEngine(const std::string& appFolder, AudioFormat format,
                    std::unique_ptr<CallbackTarget> target, SDL_AudioDeviceID device)
      : SoundEngine(appFolder, mp3DecoderOpener(), Clock::Device, {format}),
        target_(std::move(target)),
        device_(device) {
    if (device_) {
      target_->engine = this;
      rest();  // SDL opens a device paused; it rests until the first sound plays
    } else {
      resting_ = true;
      silentClock_ = std::thread([this] { runSilentClock(); });
    }
  }

  void endDispatch() override {
    SoundEngine::endDispatch();
    restOrWake();
  }

  void advance(double seconds) override {
    SoundEngine::advance(seconds);
    restOrWake();
  }

  ~DeviceSoundEngine() override {
    if (device_) {
      wake();  // a device closed while its lock is held would wait for its thread forever
      SDL_CloseAudioDevice(device_);  // waits for a running callback to return
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
      {
        std::lock_guard<std::mutex> hold(restMutex_);
        quit_ = true;
      }
      restChanged_.notify_all();
      silentClock_.join();
    }
  }

 private:
  void restOrWake() {
    if (playing().empty())
      rest();
    else
      wake();
  }

  void rest() {
    if (resting_) return;
    {
      std::lock_guard<std::mutex> hold(restMutex_);
      resting_ = true;
    }
    if (device_) {
      SDL_PauseAudioDevice(device_, 1);
      SDL_LockAudioDevice(device_);
    }
  }

  void wake() {
    if (!resting_) return;
    if (device_) {
      SDL_PauseAudioDevice(device_, 0);
      SDL_UnlockAudioDevice(device_);
    }
    {
      std::lock_guard<std::mutex> hold(restMutex_);
      resting_ = false;
    }
    restChanged_.notify_all();
  }

  // Without a device, playbacks still move on in real time and end as they would; resting,
  // the clock sleeps until woken.
  void runSilentClock() {
    pthread_setname_np(pthread_self(), "silent-clock");
    const AudioFormat& format = deviceFormat();
    std::vector<float> scratch(static_cast<size_t>(kBufferFrames * format.channels));
    const auto period = std::chrono::microseconds(1000000LL * kBufferFrames / format.rate);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold(restMutex_);
    while (!quit_) {
      if (resting_) {
        restChanged_.wait(hold, [this] { return quit_ || !resting_; });
        next = std::chrono::steady_clock::now();
        continue;
      }
      hold.unlock();
      render(scratch.data(), kBufferFrames);
      next += period;
      std::this_thread::sleep_until(next);
      hold.lock();
    }
  }

  std::unique_ptr<CallbackTarget> target_;
  SDL_AudioDeviceID device_;
  // Written on the main thread; the silent clock reads them under restMutex_.
  bool resting_ = false;
  bool quit_ = false;
  std::mutex restMutex_;
  std::condition_variable restChanged_;
  std::thread silentClock_;
};

// ALSA writes its own lines to standard error while SDL looks for a device (eight where there
// is no sound card); what matters of them comes back through SDL_GetError as our one line.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SoundEngine> makeDeviceSoundEngine(const std::string& appFolder) {
  // SDL opens the same libasound that is linked here, so the handler holds for it too.
  snd_lib_error_set_handler(quietAlsa);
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
