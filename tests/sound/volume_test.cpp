// The one global volume, seen on the mixed samples.

#include "sound_test_support.h"

namespace sound_test {
namespace {

class SoundVolume : public SoundTest {
 protected:
  // The phrase mixed for 1.5 s at volume 1, the volume changed to `v` after `changeAt` s.
  std::vector<float> mixed(double v, double changeAt) {
    // A fresh engine for each call, not the fixture's, so that every mix starts from the same
    // state and has the same length, and can be compared sample by sample.
    auto e = engine::makeHeadlessSoundEngine(appFolder());
    auto sound = e->makeSound("sounds/main/phrase.mp3", 1);
    sound->play();
    e->endDispatch();
    e->advance(changeAt);
    e->setVolume(v);
    e->endDispatch();
    e->advance(1.5 - changeAt);
    return e->takeMixed();
  }
};

TEST_F(SoundVolume, ScalesEveryCurrentPlaybackAtOnce) {
  const auto full = mixed(1, 0);
  // Silence scaled by anything is still silence, so a silent mix would let the comparisons below
  // pass without proving anything.
  ASSERT_GT(peak(full), 0.05f);
  for (double v : {0.0, 0.5, 0.25}) {
    for (double changeAt : {0.0, 0.6}) {
      const auto scaled = mixed(v, changeAt);
      ASSERT_EQ(scaled.size(), full.size());
      // Index into interleaved stereo: a change at 0.6 s is frame 26460, hence sample 52920. The
      // comparison is exact from there on, so the volume must switch at once, without a fade.
      const size_t from = static_cast<size_t>(changeAt * 44100) * 2;
      size_t wrong = 0;
      for (size_t i = 0; i < full.size(); ++i)
        wrong += scaled[i] != (i < from ? full[i] : full[i] * static_cast<float>(v));
      EXPECT_EQ(wrong, 0u) << "volume " << v << " from " << changeAt << " s";
    }
  }
}

TEST_F(SoundVolume, AppliesToPlaybacksStartedLater) {
  engine->setVolume(0);
  engine->endDispatch();
  auto sound = engine->makeSound("sounds/main/word.mp3", 1);
  playNow(*sound);
  EXPECT_TRUE(silent(run(0.5)));
}

TEST_F(SoundVolume, StartsAtOneAndIsClamped) {
  EXPECT_EQ(engine->volume(), 1);
  // NaN needs its own case: it compares false with both limits, so a plain clamp would let it
  // through.
  const std::pair<double, double> cases[] = {{0.3, 0.3}, {2, 1}, {-1, 0}, {NAN, 0}, {1, 1}};
  for (const auto& [given, kept] : cases) {
    engine->setVolume(given);
    EXPECT_EQ(engine->volume(), kept) << given;
  }
}

}  // namespace
}  // namespace sound_test
