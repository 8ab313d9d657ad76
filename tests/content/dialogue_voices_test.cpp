// The voices of the demo speech: each character of the course has one voice, the speech list
// gives every dialogue line its speaker's voice, and a made dialogue, decoded, has a pause at
// each join and the pitch of the voice that speaks each line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/mp3_decoder.h"
#include "lesson_files.h"
#include "speech_list.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = APP_DIR;

std::string dialoguePath(int unit) {
  return "contents/mainScenes/units/unit" + std::to_string(unit) + "/sounds/main/word0.mp3";
}

using speech_list::Segment;

std::map<std::string, std::vector<Segment>> readSpeechList() {
  return speech_list::read(kApp + "/speech.tsv");
}

// The voice the course gives a speaker: its entry in "voices", else the narrator's.
std::string voiceOf(const nlohmann::json& voices, const std::string& speaker) {
  if (voices.contains(speaker)) return voices.at(speaker).get<std::string>();
  return voices.value("narrator", std::string("female"));
}

TEST(DialogueVoices, EveryCharacterAndEveryDialogueLineHasItsVoice) {
  const nlohmann::json course = lesson_files::read("course.json");
  ASSERT_TRUE(course.contains("voices") && course.at("voices").is_object());
  const nlohmann::json& voices = course.at("voices");
  for (const auto& [who, voice] : voices.items())
    EXPECT_TRUE(voice == "female" || voice == "male") << who << ": " << voice;
  for (const nlohmann::json& character : course.at("characters"))
    EXPECT_TRUE(voices.contains(character.get<std::string>())) << character << " has no voice";

  const auto list = readSpeechList();
  bool sawBothVoices = false;
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    const nlohmann::json lesson = lesson_files::read("unit" + std::to_string(unit) + ".json");
    ASSERT_TRUE(list.count(dialoguePath(unit)));
    const std::vector<Segment>& segments = list.at(dialoguePath(unit));
    ASSERT_EQ(segments.size(), lesson.at("dialogue").size());
    std::set<std::string> used;
    for (size_t i = 0; i < segments.size(); ++i) {
      const nlohmann::json& line = lesson.at("dialogue").at(i);
      EXPECT_EQ(segments[i].voice, voiceOf(voices, line.at("speaker").get<std::string>())) << i;
      EXPECT_EQ(segments[i].text, line.at("line").get<std::string>()) << i;
      used.insert(segments[i].voice);
    }
    sawBothVoices = sawBothVoices || used.size() == 2;
  }
  EXPECT_TRUE(sawBothVoices) << "no dialogue has a female and a male speaker";
  // A sound that is not a dialogue is the narrator's.
  ASSERT_TRUE(list.count("sounds/main/add.mp3"));
  ASSERT_EQ(list.at("sounds/main/add.mp3").size(), 1u);
  EXPECT_EQ(list.at("sounds/main/add.mp3")[0].voice, voiceOf(voices, "narrator"));
}

// The decoded file as mono samples, brought down to about 11 kHz (enough for pitch and
// pauses, and quick).
struct Decoded {
  std::vector<float> samples;
  int rate = 0;
};

Decoded decode(const std::string& file) {
  std::string error;
  auto decoder = engine::mp3DecoderOpener()(file, error);
  EXPECT_TRUE(decoder) << file << ": " << error;
  if (!decoder) return {};
  const int channels = decoder->channels();
  const int step = std::max(1, decoder->rate() / 11025);
  Decoded d{{}, decoder->rate() / step};
  std::vector<float> buf(4096 * static_cast<size_t>(channels));
  double sum = 0;
  long counted = 0;
  for (long n; (n = decoder->read(buf.data(), 4096)) > 0;) {
    for (long f = 0; f < n; ++f) {
      for (int c = 0; c < channels; ++c) sum += buf[static_cast<size_t>(f * channels + c)];
      if (++counted == step) {
        d.samples.push_back(static_cast<float>(sum / (step * channels)));
        sum = 0;
        counted = 0;
      }
    }
  }
  return d;
}

struct Span {
  size_t from, to;  // samples
};

// The quiet stretches of at least `minSeconds` between speech (not the lead-in or the
// tail), found on 10 ms windows.
std::vector<Span> pauses(const Decoded& d, double minSeconds) {
  const size_t window = static_cast<size_t>(d.rate / 100);
  std::vector<bool> quiet;
  for (size_t i = 0; i + window <= d.samples.size(); i += window) {
    double e = 0;
    for (size_t j = i; j < i + window; ++j) e += d.samples[j] * d.samples[j];
    quiet.push_back(std::sqrt(e / window) < 0.003);  // about -50 dBFS
  }
  std::vector<Span> found;
  const size_t first = std::find(quiet.begin(), quiet.end(), false) - quiet.begin();
  size_t runStart = 0;
  bool inRun = false;
  for (size_t w = first; w < quiet.size(); ++w) {
    if (quiet[w] && !inRun) runStart = w;
    if (!quiet[w] && inRun && (w - runStart) * 0.01 >= minSeconds)
      found.push_back({runStart * window, w * window});
    inRun = quiet[w];
  }
  return found;
}

// The median fundamental frequency of the voiced 40 ms frames in [from, to), by
// autocorrelation: the shortest lag between 70 and 400 Hz whose correlation is close to the
// best, so that a period twice the true one does not win.
double medianPitch(const Decoded& d, size_t from, size_t to) {
  const size_t frame = static_cast<size_t>(d.rate * 0.04);
  const size_t minLag = static_cast<size_t>(d.rate / 400),
               maxLag = static_cast<size_t>(d.rate / 70);
  std::vector<double> pitches;
  for (size_t i = from; i + frame + maxLag <= to; i += frame / 2) {
    const float* s = d.samples.data() + i;
    double energy = 0;
    for (size_t j = 0; j < frame; ++j) energy += s[j] * s[j];
    if (std::sqrt(energy / frame) < 0.02) continue;
    std::vector<double> r(maxLag + 1, 0.0);
    double best = 0;
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
      double c = 0, e2 = 0;
      for (size_t j = 0; j < frame; ++j) {
        c += s[j] * s[j + lag];
        e2 += s[j + lag] * s[j + lag];
      }
      r[lag] = c / std::sqrt(energy * e2 + 1e-12);
      best = std::max(best, r[lag]);
    }
    if (best < 0.6) continue;  // unvoiced
    for (size_t lag = minLag + 1; lag < maxLag; ++lag)
      if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
        pitches.push_back(static_cast<double>(d.rate) / lag);
        break;
      }
  }
  if (pitches.empty()) return 0;
  std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
  return pitches[pitches.size() / 2];
}

TEST(DialogueVoices, EachDialogueLineIsHeardInItsSpeakersVoiceWithAPauseBetween) {
  const auto list = readSpeechList();
  ASSERT_FALSE(list.empty()) << kApp << "/speech.tsv";
  for (int unit = 1; unit <= 10; ++unit)
    if (!fs::exists(kApp + "/" + dialoguePath(unit)))
      GTEST_SKIP() << "no speech in " << kApp << " (" << dialoguePath(unit)
                   << " is missing): run tools/make-speech " << kApp;

  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE(dialoguePath(unit));
    const std::vector<Segment>& segments = list.at(dialoguePath(unit));
    const Decoded d = decode(kApp + "/" + dialoguePath(unit));
    ASSERT_FALSE(d.samples.empty());
    // The pause between lines is longer than any a voice leaves between its own sentences.
    const std::vector<Span> gaps = pauses(d, 0.5);
    ASSERT_EQ(gaps.size() + 1, segments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
      const size_t from = i == 0 ? 0 : gaps[i - 1].to;
      const size_t to = i == gaps.size() ? d.samples.size() : gaps[i].from;
      const double hz = medianPitch(d, from, to);
      // The female voice speaks a line at a median of about 160-190 Hz, the male one at
      // about 115-145 Hz.
      if (segments[i].voice == "female")
        EXPECT_GT(hz, 150) << "line " << i << ": " << segments[i].text;
      else
        EXPECT_LT(hz, 150) << "line " << i << ": " << segments[i].text;
      EXPECT_GT(hz, 70) << "line " << i << " has no voiced sound";
    }
  }
}

}  // namespace
