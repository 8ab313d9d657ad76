// The voices of the demo speech: each character of the course has one voice profile, the
// speakers of a dialogue have profiles of their own, the speech list gives every dialogue line
// its speaker's profile, and a made dialogue, decoded, has a pause at each join and each line at
// the pitch of its profile, each speaker apart in pitch from the others of the dialogue.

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

// The profile the course gives a speaker: its entry in "voices", else the narrator's; a group
// (a list of characters) is its members' profiles joined by "+".
std::string profileOf(const nlohmann::json& voices, const std::string& speaker) {
  const nlohmann::json& entry = voices.at(voices.contains(speaker) ? speaker : "narrator");
  if (entry.is_string()) return entry.get<std::string>();
  std::string mix;
  for (const nlohmann::json& member : entry)
    mix += (mix.empty() ? "" : "+") + voices.at(member.get<std::string>()).get<std::string>();
  return mix;
}

bool isGroup(const std::string& profile) {
  return profile.find('+') != std::string::npos;
}

std::vector<std::string> members(const std::string& profile) {
  std::vector<std::string> names;
  for (size_t from = 0, to; from <= profile.size(); from = to + 1) {
    to = std::min(profile.find('+', from), profile.size());
    names.push_back(profile.substr(from, to - from));
  }
  return names;
}

TEST(DialogueVoices, EverySpeakerHasAProfileOfTheirOwnInEachDialogue) {
  const nlohmann::json course = lesson_files::read("course.json");
  ASSERT_TRUE(course.contains("voices") && course.at("voices").is_object());
  ASSERT_TRUE(course.contains("voiceProfiles") && course.at("voiceProfiles").is_object());
  const nlohmann::json& voices = course.at("voices");
  const nlohmann::json& profiles = course.at("voiceProfiles");
  ASSERT_TRUE(voices.contains("narrator"));
  for (const auto& [who, entry] : voices.items()) {
    if (entry.is_array()) {
      for (const nlohmann::json& member : entry)
        EXPECT_TRUE(member.is_string() && voices.contains(member.get<std::string>()) &&
                    voices.at(member.get<std::string>()).is_string())
            << who << ": member " << member;
    } else {
      EXPECT_TRUE(entry.is_string() && profiles.contains(entry.get<std::string>()))
          << who << ": " << entry;
    }
  }
  for (const nlohmann::json& character : course.at("characters"))
    EXPECT_TRUE(voices.contains(character.get<std::string>())) << character << " has no voice";

  const auto list = readSpeechList();
  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE("unit " + std::to_string(unit));
    const nlohmann::json lesson = lesson_files::read("unit" + std::to_string(unit) + ".json");
    ASSERT_TRUE(list.count(dialoguePath(unit)));
    const std::vector<Segment>& segments = list.at(dialoguePath(unit));
    ASSERT_EQ(segments.size(), lesson.at("dialogue").size());
    std::map<std::string, std::string> speakerOf;  // profile -> the speaker heard in it
    for (size_t i = 0; i < segments.size(); ++i) {
      const nlohmann::json& line = lesson.at("dialogue").at(i);
      const std::string speaker = line.at("speaker").get<std::string>();
      EXPECT_EQ(segments[i].voice, profileOf(voices, speaker)) << i;
      EXPECT_EQ(segments[i].text, line.at("line").get<std::string>()) << i;
      const auto [it, fresh] = speakerOf.emplace(segments[i].voice, speaker);
      EXPECT_TRUE(fresh || it->second == speaker)
          << it->second << " and " << speaker << " share the voice " << segments[i].voice;
    }
  }
  // A sound that is not a dialogue is the narrator's.
  ASSERT_TRUE(list.count("sounds/main/add.mp3"));
  ASSERT_EQ(list.at("sounds/main/add.mp3").size(), 1u);
  EXPECT_EQ(list.at("sounds/main/add.mp3")[0].voice, profileOf(voices, "narrator"));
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

struct Band {
  double low = 0, high = 0;
};

// The band of pitches a profile's lines are heard in ("pitchHz" of its entry); a group's spans
// its members' bands.
Band bandOf(const nlohmann::json& profiles, const std::string& profile) {
  Band band{1e9, 0};
  for (const std::string& name : members(profile)) {
    const nlohmann::json hz = profiles.at(name).at("pitchHz");
    band.low = std::min(band.low, hz.at(0).get<double>());
    band.high = std::max(band.high, hz.at(1).get<double>());
  }
  return band;
}

// Two speakers are told apart by pitch when their medians lie at least this far apart (about
// 1.7 semitones).
constexpr double kApartRatio = 1.10;

TEST(DialogueVoices, EachLineIsHeardAtItsSpeakersPitchWithAPauseBetween) {
  const auto list = readSpeechList();
  ASSERT_FALSE(list.empty()) << kApp << "/speech.tsv";
  for (int unit = 1; unit <= 10; ++unit)
    if (!fs::exists(kApp + "/" + dialoguePath(unit)))
      GTEST_SKIP() << "no speech in " << kApp << " (" << dialoguePath(unit)
                   << " is missing): run tools/make-speech " << kApp;
  const nlohmann::json profiles = lesson_files::read("course.json").at("voiceProfiles");

  for (int unit = 1; unit <= 10; ++unit) {
    SCOPED_TRACE(dialoguePath(unit));
    const std::vector<Segment>& segments = list.at(dialoguePath(unit));
    const Decoded d = decode(kApp + "/" + dialoguePath(unit));
    ASSERT_FALSE(d.samples.empty());
    // The pause between lines is longer than any a voice leaves between its own sentences.
    const std::vector<Span> gaps = pauses(d, 0.5);
    ASSERT_EQ(gaps.size() + 1, segments.size());
    std::map<std::string, std::vector<double>> pitches;  // by profile
    for (size_t i = 0; i < segments.size(); ++i) {
      const size_t from = i == 0 ? 0 : gaps[i - 1].to;
      const size_t to = i == gaps.size() ? d.samples.size() : gaps[i].from;
      const double hz = medianPitch(d, from, to);
      const Band band = bandOf(profiles, segments[i].voice);
      EXPECT_TRUE(hz >= band.low && hz <= band.high)
          << "line " << i << " (" << segments[i].voice << ", " << band.low << "-" << band.high
          << " Hz) at " << hz << " Hz: " << segments[i].text;
      pitches[segments[i].voice].push_back(hz);
    }
    // Each speaker apart from every other; a group speaks in its members' voices at once, so
    // it is heard by their number rather than by a pitch of its own.
    std::map<std::string, double> median;
    for (auto& [profile, hz] : pitches) {
      if (isGroup(profile)) continue;
      std::nth_element(hz.begin(), hz.begin() + hz.size() / 2, hz.end());
      median[profile] = hz[hz.size() / 2];
    }
    for (auto a = median.begin(); a != median.end(); ++a)
      for (auto b = std::next(a); b != median.end(); ++b)
        EXPECT_GE(std::max(a->second, b->second) / std::min(a->second, b->second), kApartRatio)
            << a->first << " at " << a->second << " Hz, " << b->first << " at " << b->second
            << " Hz";
  }
}

}  // namespace
