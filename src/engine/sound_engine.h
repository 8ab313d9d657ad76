#pragma once
// The sound engine behind SoundSystem: sounds by path under the application folder, read
// by a Decoder and summed by the Mixer. Commands given in a dispatch (play, stop, stop all,
// stop owner, volume) are only recorded; endDispatch() makes them take effect together.
//
// Two clocks. The virtual clock (tests, headless runs) moves only in advance(), which
// decodes and mixes synchronously and keeps the mixed frames for takeMixed(). The device
// clock belongs to an audio device whose thread pulls frames through render(); a feeder
// thread decodes long sounds ahead so that render() never waits for a file.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/decoder.h"
#include "engine/mixer.h"
#include "engine/sound.h"

namespace engine {

class SoundEngineCore;

struct SoundEngineOptions {
  AudioFormat device;
  // Sounds up to this long are decoded whole when made; longer ones stream.
  double wholeDecodeLimitMs = 8000;
};

class SoundEngine : public SoundSystem {
 public:
  enum class Clock { Virtual, Device };

  SoundEngine(std::string appFolder, DecoderOpener open, Clock clock,
              SoundEngineOptions options = {});
  ~SoundEngine() override;
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  std::shared_ptr<Sound> makeSound(const std::string& path, int owner) override;
  void stopAll() override;
  void stopOwner(int owner) override;
  void setVolume(double v) override;
  double volume() const override;
  std::vector<PlayingSound> playing() const override;
  void endDispatch() override;
  void advance(double seconds) override;
  void setPoster(std::function<void(std::function<void()>)> post) override;

  const AudioFormat& deviceFormat() const;
  // Virtual clock: the frames mixed since the last call, interleaved in the device format
  // (at most the last minute, so a long headless run does not grow without bound).
  std::vector<float> takeMixed();
  // Device clock: the audio thread asks for the next `frames` frames.
  void render(float* out, size_t frames);

  // The file that a sound path names: "sounds/..." in the application folder's sound
  // folder, any other path relative to the application folder. Nothing for a path that
  // would leave the folder (absolute, or climbing out with "..").
  static std::optional<std::string> resolvePath(const std::string& appFolder,
                                                const std::string& path);

 private:
  std::shared_ptr<SoundEngineCore> core_;
};

// A virtual-clock engine decoding MP3 files (defined with the MP3 decoder in the backend).
std::unique_ptr<SoundEngine> makeHeadlessSoundEngine(const std::string& appFolder);

}  // namespace engine
