// A decoder that gives up in the middle of a stream stops only that playback, quietly.

#include "sound_test_support.h"

namespace sound_test {
namespace {

// One second of a constant tone that fails after `failAfter` frames.
class FailingDecoder : public engine::Decoder {
 public:
  explicit FailingDecoder(int64_t failAfter) : failAfter_(failAfter) {}
  int rate() const override { return 44100; }
  int channels() const override { return 1; }
  int64_t length() override { return 44100; }
  bool seek(int64_t frame) override {
    at_ = frame;
    return true;
  }
  long read(float* out, long maxFrames) override {
    // The frames before the limit are handed out first, since the count below is cut to what is
    // left; only the next read reports the failure.
    if (at_ >= failAfter_) return -1;
    const long n = static_cast<long>(std::min<int64_t>(maxFrames, failAfter_ - at_));
    std::fill(out, out + n, 0.5f);
    at_ += n;
    return n;
  }

 private:
  int64_t failAfter_, at_ = 0;
};

TEST(SoundDecoderFailure, StopsThatPlaybackQuietly) {
  std::vector<std::string> lines;
  engine::setDebugSink([&](const std::string& line) { lines.push_back(line); });
  const auto open = [](const std::string& file, std::string&) -> std::unique_ptr<engine::Decoder> {
    // The file name picks the limit: 22050 frames is half a second at 44100 Hz, while 1 << 30 lies
    // far beyond what this test mixes.
    return std::make_unique<FailingDecoder>(file.find("fails") != std::string::npos ? 22050
                                                                                    : 1 << 30);
  };
  engine::SoundEngine e("/app", open, engine::SoundEngine::Clock::Virtual, {{44100, 1}, 0});
  auto failing = e.makeSound("sounds/fails.mp3", 1);
  auto fine = e.makeSound("sounds/fine.mp3", 1);
  ASSERT_FALSE(failing->failed());
  auto bad = failing->play(), good = fine->play();
  e.endDispatch();
  // Twenty ticks of 1/30 second make 29400 mono frames, enough to run past the failure at frame
  // 22050.
  for (int tick = 0; tick < 20; ++tick) {
    e.advance(1.0 / 30);
    e.endDispatch();
  }
  const auto mixed = e.takeMixed();
  ASSERT_EQ(mixed.size(), 29400u);
  EXPECT_FALSE(bad->playing());
  // The position stays where the decoder gave up: 22050 / 44100 of a second is 500 milliseconds.
  EXPECT_NEAR(bad->position(), 500, 1);
  EXPECT_TRUE(good->playing());
  // Two tones of 0.5 add up to 1.0 here; frame 25000 lies after the failure, leaving one.
  EXPECT_EQ(mixed[1000], 1.0f);   // both sounding
  EXPECT_EQ(mixed[25000], 0.5f);  // only the good one
  EXPECT_TRUE(lines.empty());
  // The sink refers to the local `lines`, so it is removed before that goes out of scope.
  engine::setDebugSink(nullptr);
}

}  // namespace
}  // namespace sound_test
