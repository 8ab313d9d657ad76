#pragma once
// The mixer: sums the voices that play, each resampled from its own rate and channel count
// to the device format, applies the global volume and clamps. It knows no device and no
// codec: the audio thread (or the virtual clock) pulls mixed frames from it. One mutex
// guards the voices; every holder keeps it for a short, bounded time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

struct AudioFormat {
  int rate = 44100;  // frames per second
  int channels = 2;  // samples per frame, interleaved
};

// One playback's frames as the mixer consumes them: a whole decoded sound shared by every
// playback of it, or a stream that the sound engine decodes ahead into a small buffer.
// Apart from construction, every member is used holding the mixer's lock.
class Voice {
 public:
  Voice(int rate, int channels, std::shared_ptr<const std::vector<float>> whole,
        int64_t startFrame);
  Voice(int rate, int channels, int64_t startFrame, size_t capacityFrames);

  int rate() const { return rate_; }
  int channels() const { return channels_; }
  double cursor() const { return cursor_; }    // the next frame to play, from the sound's start
  bool finished() const { return finished_; }  // nothing more will sound
  bool inputFailed() const { return inputFailed_; }
  int64_t bufferedAhead() const;  // frames decoded but not yet played

  // Streams only: frames decoded ahead, then the end of the input.
  void append(const float* frames, size_t count);
  void endInput(bool failed);

 private:
  friend class Mixer;
  const float* data() const { return whole_ ? whole_->data() : stream_.data(); }
  int64_t end() const;  // one past the last frame available

  int rate_, channels_;
  std::shared_ptr<const std::vector<float>> whole_;
  std::vector<float> stream_;  // frames from streamBase_ on
  int64_t streamBase_ = 0;
  bool inputEnded_ = false;
  bool inputFailed_ = false;
  bool finished_ = false;
  double cursor_;  // fractional when the rates differ
};

class Mixer {
 public:
  explicit Mixer(AudioFormat format) : format_(format) {}
  const AudioFormat& format() const { return format_; }

  // Runs `fn` holding the lock: voices are read and changed only inside.
  template <class Fn>
  decltype(auto) locked(Fn&& fn) {
    std::lock_guard<std::mutex> hold(mutex_);
    return fn();
  }
  // Inside locked() only.
  void add(std::shared_ptr<Voice> voice);
  void remove(const Voice* voice);
  void setVolume(float volume) { volume_ = volume; }

  // Takes the lock itself: writes the next `frames` frames (interleaved, device format).
  // Allocates nothing and frees nothing, so the audio thread can call it.
  void mix(float* out, size_t frames);

 private:
  void mixVoice(Voice& voice, float* out, size_t frames) const;

  const AudioFormat format_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<Voice>> voices_;
  float volume_ = 1;
};

}  // namespace engine
