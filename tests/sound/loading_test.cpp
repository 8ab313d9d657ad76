// Loading and decoding: exact lengths, broken files, streaming against whole decoding.

#include "engine/backend/mp3_decoder.h"
#include "sound_test_support.h"

namespace sound_test {
namespace {

struct Encoded {
  const char* file;
  int64_t frames;  // samples per channel of the WAV that lame encoded
  int rate;
  int channels;
};
void PrintTo(const Encoded& e, std::ostream* os) {
  *os << e.file;
}

// The counts make_fixtures.sh printed for the source WAVs.
const Encoded kEncoded[] = {
    {"word.mp3", 27656, 44100, 1},  // behind ID3v2 and ID3v1 tags
    {"phrase.mp3", 121394, 44100, 1},
    {"mono22k.mp3", 60697, 22050, 1},
    {"stereo48k.mp3", 132130, 48000, 2},
};

class SoundLength : public SoundTest, public ::testing::WithParamInterface<Encoded> {};

TEST_P(SoundLength, LengthIsTheEncodedSampleCount) {
  const Encoded& e = GetParam();
  auto sound = engine->makeSound(std::string("sounds/main/") + e.file, 1);
  EXPECT_TRUE(sound->loaded());
  EXPECT_FALSE(sound->failed());
  EXPECT_DOUBLE_EQ(sound->length(), e.frames * 1000.0 / e.rate);
  EXPECT_TRUE(debugLines.empty());
}

TEST_P(SoundLength, DecoderGivesExactlyThatManyFramesAlsoAfterASeek) {
  const Encoded& e = GetParam();
  std::string error;
  auto decoder = engine::mp3DecoderOpener()(appFolder() + "/sounds/main/" + e.file, error);
  ASSERT_TRUE(decoder) << error;
  EXPECT_EQ(decoder->rate(), e.rate);
  EXPECT_EQ(decoder->channels(), e.channels);
  EXPECT_EQ(decoder->length(), e.frames);
  for (int64_t from : {int64_t{0}, e.frames / 3}) {
    ASSERT_TRUE(decoder->seek(from));
    std::vector<float> buf(4096 * static_cast<size_t>(e.channels));
    int64_t total = 0;
    for (long n; (n = decoder->read(buf.data(), 4096)) > 0;) total += n;
    EXPECT_EQ(total, e.frames - from) << "from " << from;
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SoundLength, ::testing::ValuesIn(kEncoded));

// A streamed playback must sound exactly like the whole decoded one, from the start and
// after a seek, whatever the source rate.
class StreamedSound : public ::testing::TestWithParam<std::tuple<const char*, double>> {};

TEST_P(StreamedSound, MixesTheSameSamplesAsAWholeDecodedSound) {
  const auto [file, fromMs] = GetParam();
  const auto mixed = [&, file = file, fromMs = fromMs](double wholeLimitMs) {
    engine::SoundEngine e(appFolder(), engine::mp3DecoderOpener(),
                          engine::SoundEngine::Clock::Virtual, {{}, wholeLimitMs});
    auto sound = e.makeSound(std::string("sounds/main/") + file, 1);
    auto pb = sound->play(fromMs);
    e.endDispatch();
    for (int tick = 0; tick < 100; ++tick) {
      e.advance(1.0 / 30);
      e.endDispatch();
    }
    EXPECT_FALSE(pb->playing());
    EXPECT_DOUBLE_EQ(pb->position(), sound->length());
    return e.takeMixed();
  };
  const auto whole = mixed(60000), streamed = mixed(0);
  EXPECT_GT(peak(whole), 0.05f);
  ASSERT_EQ(whole.size(), streamed.size());
  // mpg123 restarts its synthesis after a seek, which may differ in the last float bit; a
  // frame too early or late would differ by far more.
  float worst = 0;
  for (size_t i = 0; i < whole.size(); ++i)
    worst = std::max(worst, std::fabs(whole[i] - streamed[i]));
  EXPECT_LT(worst, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StreamedSound,
                         ::testing::Combine(::testing::Values("phrase.mp3", "mono22k.mp3",
                                                              "stereo48k.mp3"),
                                            ::testing::Values(0.0, 1234.0)));

// Whatever is wrong with a file, the sound fails the same quiet way.
const char* const kBroken[] = {
    "sounds/main/missing.mp3",      "sounds/main/empty.mp3",   "sounds/main/truncated.mp3",
    "sounds/main/random.mp3",       "sounds/main/id3only.mp3", "sounds/main",
    "sounds/main/make_fixtures.sh",
};

class SoundBrokenFile : public SoundTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SoundBrokenFile, FailsSilentlyWithOneDebugLineNamingIt) {
  const std::string path = GetParam();
  auto sound = engine->makeSound(path, 1);
  ASSERT_TRUE(sound);
  EXPECT_TRUE(sound->failed());
  EXPECT_FALSE(sound->loaded());
  EXPECT_EQ(sound->length(), 0);
  EXPECT_EQ(sound->path(), path);
  bool told = false;
  sound->onLoaded([&] { told = true; });
  EXPECT_EQ(sound->play(0), nullptr);
  EXPECT_EQ(sound->play(500), nullptr);
  const auto samples = run(0.5);
  EXPECT_TRUE(silent(samples));
  EXPECT_FALSE(told);
  EXPECT_TRUE(engine->playing().empty());
  ASSERT_EQ(debugLines.size(), 1u);
  EXPECT_NE(debugLines[0].find(path), std::string::npos) << debugLines[0];
}

INSTANTIATE_TEST_SUITE_P(Files, SoundBrokenFile, ::testing::ValuesIn(kBroken));

TEST_F(SoundTest, DamagedFramesAreSkippedAndTheRestPlaysToTheEnd) {
  auto sound = engine->makeSound("sounds/main/damaged.mp3", 1);
  ASSERT_FALSE(sound->failed());
  EXPECT_GT(sound->length(), 2000);
  auto pb = playNow(*sound);
  const auto samples = run(3.5);
  EXPECT_GT(peak(samples), 0.05f);
  EXPECT_FALSE(pb->playing());
  EXPECT_DOUBLE_EQ(pb->position(), sound->length());
}

}  // namespace
}  // namespace sound_test
