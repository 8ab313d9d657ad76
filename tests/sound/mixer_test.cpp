// The mixer on its own: resampling, channel mapping, summing, volume and clamping.

#include "engine/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using engine::AudioFormat;
using engine::Mixer;
using engine::Voice;

// A whole sound of `frames` frames, every frame `frame` (one value per channel).
std::shared_ptr<Voice> constantVoice(int rate, const std::vector<float>& frame, size_t frames) {
  // The channel count comes from the size of `frame`, and the samples are interleaved, so a
  // two-value frame makes a stereo voice.
  auto pcm = std::make_shared<std::vector<float>>();
  for (size_t i = 0; i < frames; ++i) pcm->insert(pcm->end(), frame.begin(), frame.end());
  return std::make_shared<Voice>(rate, static_cast<int>(frame.size()), pcm, 0);
}

struct Mapping {
  int sourceRate;
  std::vector<float> sourceFrame;
  AudioFormat device;
  std::vector<float> deviceFrame;
};
void PrintTo(const Mapping& m, std::ostream* os) {
  *os << m.sourceFrame.size() << " ch at " << m.sourceRate << " Hz to " << m.device.channels
      << " ch at " << m.device.rate << " Hz";
}

class SoundMixerFormats : public ::testing::TestWithParam<Mapping> {};

// A constant signal stays that constant through any resampling, lasts its own duration at
// the device rate, and lands on the device channels as expected.
TEST_P(SoundMixerFormats, KeepLevelAndDuration) {
  const Mapping& m = GetParam();
  Mixer mixer(m.device);
  // As many frames as the source has per second make exactly one second of sound: 22050 frames at
  // 22050 Hz must fill 44100 device frames.
  auto voice = constantVoice(m.sourceRate, m.sourceFrame, static_cast<size_t>(m.sourceRate));
  mixer.locked([&] { mixer.add(voice); });
  const size_t deviceFrames = static_cast<size_t>(m.device.rate);
  // The 64 spare frames let the voice run out within this one call and expose one that plays too
  // long.
  std::vector<float> out((deviceFrames + 64) * static_cast<size_t>(m.device.channels));
  mixer.mix(out.data(), deviceFrames + 64);
  size_t sounding = 0;
  for (size_t f = 0; f < deviceFrames + 64; ++f) {
    const float* frame = &out[f * static_cast<size_t>(m.device.channels)];
    // A zero in the first channel counts as silence, which works because the expected frames
    // listed below all start with a non-zero value.
    if (frame[0] == 0) continue;
    ++sounding;
    for (int c = 0; c < m.device.channels; ++c)
      ASSERT_FLOAT_EQ(frame[c], m.deviceFrame[static_cast<size_t>(c)]) << "frame " << f;
  }
  EXPECT_NEAR(static_cast<double>(sounding), static_cast<double>(deviceFrames), 2.0);
  EXPECT_TRUE(mixer.locked([&] { return voice->finished(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SoundMixerFormats,
    ::testing::Values(Mapping{44100, {0.5f}, {44100, 2}, {0.5f, 0.5f}},
                      Mapping{22050, {0.5f}, {44100, 2}, {0.5f, 0.5f}},
                      Mapping{48000, {0.25f, -0.5f}, {44100, 2}, {0.25f, -0.5f}},
                      Mapping{8000, {0.25f, -0.5f}, {48000, 2}, {0.25f, -0.5f}},
                      Mapping{32000, {0.25f, -0.75f}, {44100, 1}, {-0.25f}},
                      Mapping{11025, {0.3f}, {22050, 1}, {0.3f}}));

TEST(SoundMixer, SumsVoicesAppliesVolumeAndClamps) {
  Mixer mixer({44100, 1});
  auto a = constantVoice(44100, {0.75f}, 100);
  auto b = constantVoice(44100, {0.75f}, 50);
  mixer.locked([&] {
    mixer.add(a);
    mixer.add(b);
  });
  std::vector<float> out(100);
  // `b` lasts only 50 frames, so the first output frame holds both voices and the last holds `a`
  // alone.
  mixer.mix(out.data(), 100);
  EXPECT_EQ(out[0], 1.0f);  // 1.5 clamped
  EXPECT_EQ(out[99], 0.75f);
  a = constantVoice(44100, {0.75f}, 100);
  b = constantVoice(44100, {-0.25f}, 100);
  // The first pair was used up by the mix above and adds nothing here, so the sum below comes from
  // the new voices alone.
  mixer.locked([&] {
    mixer.add(a);
    mixer.add(b);
    mixer.setVolume(0.5f);
  });
  mixer.mix(out.data(), 100);
  EXPECT_EQ(out[0], 0.25f);  // (0.75 - 0.25) * 0.5
}

TEST(SoundMixer, AStreamRunningDryWaitsWithoutLosingItsPlace) {
  Mixer mixer({44100, 1});
  // This constructor takes no samples; they come through append(). The voice starts at source
  // frame 1000, and cursor() counts from the start of the source, not from where the voice began.
  auto voice = std::make_shared<Voice>(44100, 1, 1000, 256);
  const std::vector<float> chunk(100, 0.5f);
  mixer.locked([&] {
    mixer.add(voice);
    voice->append(chunk.data(), chunk.size());
  });
  std::vector<float> out(200);
  mixer.mix(out.data(), 200);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[150], 0.0f);  // underrun: silence, not garbage
  mixer.locked([&] {
    // Running dry is not the end: the voice may finish only after endInput(), once its remaining
    // frames are played.
    EXPECT_FALSE(voice->finished());
    EXPECT_NEAR(voice->cursor(), 1099, 1);  // the last frame waits for its neighbour
    voice->append(chunk.data(), chunk.size());
    voice->endInput(false);
  });
  // About 101 frames are left, the waiting one and the new 100, so the sound resumes at once and
  // is over well before frame 150.
  mixer.mix(out.data(), 200);
  EXPECT_EQ(out[0], 0.5f);
  EXPECT_EQ(out[150], 0.0f);
  EXPECT_TRUE(mixer.locked([&] { return voice->finished(); }));
}

}  // namespace
