/*
 * Plays voices by moving a fractional cursor through their source frames and adding the
 * interpolated samples to the output. The cursor counts from the start of the sound, while a
 * stream's buffer starts at streamBase_, so buffer positions are the difference of the two.
 * Appending feeds a stream from one side and mixing consumes it from the other, both under the
 * mixer's lock.
 */
#include "engine/mixer.h"

#include <algorithm>
#include <cstring>

namespace engine {

Voice::Voice(int rate, int channels, std::shared_ptr<const std::vector<float>> whole,
             int64_t startFrame)
    : rate_(rate),
      channels_(channels),
      whole_(std::move(whole)),
      inputEnded_(true),
      cursor_(static_cast<double>(startFrame)) {}

Voice::Voice(int rate, int channels, int64_t startFrame, size_t capacityFrames)
    : rate_(rate),
      channels_(channels),
      streamBase_(startFrame),
      cursor_(static_cast<double>(startFrame)) {
  stream_.reserve(capacityFrames * static_cast<size_t>(channels));
}

// Samples are divided by channels to count frames: 8 stereo samples after a base of 100 end at
// 104.
int64_t Voice::end() const {
  const auto samples = whole_ ? whole_->size() : stream_.size();
  return streamBase_ + static_cast<int64_t>(samples / static_cast<size_t>(channels_));
}

int64_t Voice::bufferedAhead() const {
  return std::max<int64_t>(0, end() - static_cast<int64_t>(cursor_));
}

// The clamp matters when a step above 1 has carried the cursor past the last frame: no more is
// dropped than the buffer holds.
void Voice::append(const float* frames, size_t count) {
  // Drop the frames already played (the current one stays for interpolation), so the
  // buffer stays within its reserved capacity.
  const int64_t played =
      std::clamp<int64_t>(static_cast<int64_t>(cursor_) - streamBase_, 0, end() - streamBase_);
  if (played > 0) {
    stream_.erase(stream_.begin(), stream_.begin() + played * channels_);
    streamBase_ += played;
  }
  stream_.insert(stream_.end(), frames, frames + count * static_cast<size_t>(channels_));
}

void Voice::endInput(bool failed) {
  // Until this is set, mixVoice holds back the last buffered frame and never marks the stream
  // finished.
  inputEnded_ = true;
  inputFailed_ = failed;
}

void Mixer::add(std::shared_ptr<Voice> voice) {
  voices_.push_back(std::move(voice));
}

void Mixer::remove(const Voice* voice) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [voice](const auto& v) { return v.get() == voice; }),
                voices_.end());
}

void Mixer::mix(float* out, size_t frames) {
  const size_t samples = frames * static_cast<size_t>(format_.channels);
  std::memset(out, 0, samples * sizeof(float));
  std::lock_guard<std::mutex> hold(mutex_);
  for (const auto& voice : voices_) {
    if (!voice->finished_) mixVoice(*voice, out, frames);
  }
  // Volume is applied before the clamp: two samples of 0.8 at volume 0.5 give 0.8, where clamping
  // first would give 0.5.
  for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i] * volume_, -1.0f, 1.0f);
}

// Linear interpolation between neighbouring source frames: cheap, and clean enough for
// speech. Device channel k takes source channel k (wrapping, so mono feeds every channel);
// a mono device takes the average.
void Mixer::mixVoice(Voice& voice, float* out, size_t frames) const {
  // Source frames per device frame: a 22050 Hz voice on a 44100 Hz device steps by 0.5.
  const double step = static_cast<double>(voice.rate_) / format_.rate;
  const int in = voice.channels_, outChannels = format_.channels;
  const float* data = voice.data();
  const int64_t base = voice.streamBase_, end = voice.end();
  for (size_t n = 0; n < frames; ++n) {
    const auto i = static_cast<int64_t>(voice.cursor_);
    int64_t next = i + 1;
    if (next >= end) {
      if (!voice.inputEnded_) return;  // a stream running dry: wait for the next frames
      if (i >= end) {
        voice.finished_ = true;
        return;
      }
      // The last frame has no successor, so it is blended with itself rather than reading past the
      // data.
      next = i;
    }
    const auto frac = static_cast<float>(voice.cursor_ - static_cast<double>(i));
    const float* a = data + (i - base) * in;
    const float* b = data + (next - base) * in;
    float* o = out + n * static_cast<size_t>(outChannels);
    if (outChannels == 1) {
      float sum = 0;
      for (int c = 0; c < in; ++c) sum += a[c] + (b[c] - a[c]) * frac;
      o[0] += sum / static_cast<float>(in);
    } else {
      for (int k = 0; k < outChannels; ++k) {
        const int c = k % in;
        o[k] += a[c] + (b[c] - a[c]) * frac;
      }
    }
    voice.cursor_ += step;
  }
  // Marks a voice that ended exactly with this block, without waiting for another mix.
  if (voice.inputEnded_ && voice.cursor_ >= static_cast<double>(end)) voice.finished_ = true;
}

}  // namespace engine
