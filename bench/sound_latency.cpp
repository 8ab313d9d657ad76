// Sound figures: press-to-sound latency (play command to the first audible sample handed to
// the device, plus the device buffer; also waking the resting device), mixer cost with 8 playbacks,
// decoding cost, and memory per loaded sound. Prints figures; asserts nothing.

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/mp3_decoder.h"
#include "engine/backend/sdl_audio.h"
#include "engine/console.h"
#include "engine/mixer.h"
#include "engine/sound_engine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// At 44100 Hz one buffer lasts 512 * 1000 / 44100 = 11.6 ms, so the 20 ms target below leaves
// about 8.4 ms for waking, decoding and mixing.
constexpr int kBufferFrames = 512;  // what the SDL device asks for at a time
constexpr double kTargetMs = 20;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

size_t heapBytes() {
  return mallinfo2().uordblks;
}

// Times are in milliseconds. The two processing figures are processor-side waiting over all
// repetitions; the lead-in is a length of audio, reported apart and left out of the verdict.
struct Latency {
  double processingMedian = 0, processingWorst = 0;
  double leadInMs = 0;  // silence at the start of the sound itself
};

// Plays `path` on a device-clock engine whose audio thread is this loop: the time from the
// play command (the end of the dispatch) until render() hands over a buffer holding the
// first audible sample.
Latency pressToSound(const std::string& appFolder, const std::string& path, double fromMs = 0) {
  engine::SoundEngine e(appFolder, engine::mp3DecoderOpener(), engine::SoundEngine::Clock::Device);
  auto sound = e.makeSound(path, 1);
  const int channels = e.deviceFormat().channels;
  // Samples are interleaved, so the buffer holds one float per channel for every frame.
  std::vector<float> buffer(static_cast<size_t>(kBufferFrames * channels));
  std::vector<double> times;
  Latency out;
  for (int rep = 0; rep < 40; ++rep) {
    const auto t0 = Clock::now();
    sound->play(fromMs);
    e.endDispatch();
    size_t framesBefore = 0;
    // The count is tested between buffers, so a sound that stays silent ends the loop after 431
    // buffers (220672 frames, about 5 s at 44100 Hz) instead of running forever. Its lead-in then
    // reads as that length.
    for (bool heard = false; !heard && framesBefore < 44100 * 5;) {
      e.render(buffer.data(), kBufferFrames);
      // The absolute value catches a negative first swing too. The threshold, a thousandth of full
      // scale (-60 dB), skips encoder noise that nobody would hear.
      const auto loud =
          std::find_if(buffer.begin(), buffer.end(), [](float s) { return std::fabs(s) > 1e-3f; });
      heard = loud != buffer.end();
      // The found position counts samples, so it is divided by the channels to give frames. With
      // stereo output, sample 301 of the third buffer gives 2 * 512 + 150 = 1174 frames, or 26.6
      // ms at 44100 Hz.
      framesBefore += heard ? static_cast<size_t>(loud - buffer.begin()) / channels
                            : static_cast<size_t>(kBufferFrames);
    }
    // Includes the work of rendering any silent buffers before the first audible one, but not the
    // time they would take to play, since nothing here waits for a device.
    times.push_back(msSince(t0));
    out.leadInMs = framesBefore * 1000.0 / e.deviceFormat().rate;
    // Ends this round's playback before the next begins; a sound still running could otherwise be
    // taken for the next round's first audible sample.
    e.stopAll();
    e.endDispatch();
  }
  std::sort(times.begin(), times.end());
  out.processingMedian = times[times.size() / 2];
  out.processingWorst = times.back();
  return out;
}

void printLatency(const char* what, const Latency& l) {
  const double bufferMs = kBufferFrames * 1000.0 / 44100;
  // The worst case is judged, not the median, and a whole buffer is added to it.
  const double total = bufferMs + l.processingWorst;
  std::printf(
      "press-to-sound, %-22s buffer %.1f ms + decode/mix %.2f ms (median %.2f) = %.1f ms"
      "  [target <= %.0f ms: %s]  (sound's own lead-in %.1f ms)\n",
      what, bufferMs, l.processingWorst, l.processingMedian, total, kTargetMs,
      total <= kTargetMs ? "met" : "MISSED", l.leadInMs);
}

// A dialogue of about a minute, spoken by espeak-ng and encoded by lame; empty without them.
std::string makeDialogue(const fs::path& dir) {
  // The shell's status is nonzero when either tool is missing. Callers take the empty string as
  // "no dialogue" and leave out its figures.
  if (std::system("command -v espeak-ng >/dev/null && command -v lame >/dev/null") != 0) return "";
  std::string text;
  // The text goes between single quotes in the shell command below, so it must not contain one
  // itself.
  for (int i = 0; i < 12; ++i)
    text += "Good morning, Tom. Where are you going today? I am going to the library to read. ";
  // The sounds folder must exist already. The path returned is relative to the application folder,
  // the form makeSound() is given.
  const fs::path wav = dir / "dialogue.wav", mp3 = dir / "sounds/dialogue.mp3";
  const std::string cmd = "espeak-ng -w '" + wav.string() + "' '" + text +
                          "' && lame --quiet -V 5 '" + wav.string() + "' '" + mp3.string() + "'";
  return std::system(cmd.c_str()) == 0 ? "sounds/dialogue.mp3" : "";
}

void mixerCost() {
  engine::Mixer mixer({44100, 2});
  // Only one of the eight has the mixer's own format, 44100 Hz stereo; the others differ in rate,
  // channels or both.
  const std::pair<int, int> formats[] = {{22050, 1}, {44100, 1}, {48000, 2}, {44100, 2},
                                         {22050, 1}, {44100, 1}, {48000, 2}, {32000, 1}};
  std::vector<std::shared_ptr<engine::Voice>> voices;
  for (const auto& [rate, channels] : formats) {
    // Eleven seconds of samples each, longer than the ten mixed below, so that no voice runs out
    // and makes the later buffers cheaper.
    auto pcm = std::make_shared<std::vector<float>>(static_cast<size_t>(rate * channels * 11));
    for (size_t i = 0; i < pcm->size(); ++i) (*pcm)[i] = 0.1f * std::sin(0.01f * i);
    voices.push_back(std::make_shared<engine::Voice>(rate, channels, pcm, 0));
  }
  mixer.locked([&] {
    for (auto& v : voices) mixer.add(v);
  });
  std::vector<float> buffer(kBufferFrames * 2);
  const int seconds = 10;
  const auto t0 = Clock::now();
  // Whole buffers only: 441000 / 512 gives 861, which is 9.996 s of audio, near enough to the ten
  // seconds divided by.
  for (int i = 0; i < seconds * 44100 / kBufferFrames; ++i) mixer.mix(buffer.data(), kBufferFrames);
  const double perSecond = msSince(t0) / seconds;
  // Milliseconds per 1000 ms of audio, divided by 10, is a percentage: 5 ms per second is 0.5 %.
  std::printf(
      "mixer, 8 playbacks (mixed rates and channels): %.2f ms per second of audio "
      "(%.2f%% of one core)\n",
      perSecond, perSecond / 10);
}

void decodeCost(const std::string& file, const char* what) {
  std::string error;
  const auto t0 = Clock::now();
  auto decoder = engine::mp3DecoderOpener()(file, error);
  if (!decoder) return;
  // The length is asked for before the first clock reading, so any scan of the file it needs
  // counts as opening and not as decoding.
  const int64_t frames = decoder->length();
  const double scanMs = msSince(t0);
  std::vector<float> buffer(4096 * static_cast<size_t>(decoder->channels()));
  const auto t1 = Clock::now();
  // The count passed is in frames, matching a buffer of 4096 times the channels. The samples are
  // thrown away; only the time matters.
  while (decoder->read(buffer.data(), 4096) > 0) {
  }
  const double seconds = static_cast<double>(frames) / decoder->rate();
  std::printf("decode, %-22s open+scan %.2f ms, decoding %.2f ms per second of audio\n", what,
              scanMs, msSince(t1) / seconds);
}

void memoryPerSound(const fs::path& app, const std::string& source, const char* what,
                    bool playStreams) {
  // Separate files give each sound its own path, so the figure does not depend on whether sounds
  // of one path share data. Each call overwrites the copies of the call before.
  const int copies = 20;
  for (int i = 0; i < copies; ++i)
    fs::copy_file(app / source, app / ("sounds/copy" + std::to_string(i) + ".mp3"),
                  fs::copy_options::overwrite_existing);
  engine::SoundEngine e(app.string(), engine::mp3DecoderOpener(),
                        engine::SoundEngine::Clock::Virtual);
  std::vector<std::shared_ptr<engine::Sound>> sounds;
  // Read after the engine is built, so that its own memory is not charged to the sounds.
  const size_t before = heapBytes();
  for (int i = 0; i < copies; ++i)
    sounds.push_back(e.makeSound("sounds/copy" + std::to_string(i) + ".mp3", 1));
  const size_t loaded = heapBytes();
  std::printf("memory, %-22s %.1f KB per loaded sound", what, (loaded - before) / 1024.0 / copies);
  if (playStreams) {
    for (auto& s : sounds) s->play();
    // The playbacks start at the end of the dispatch, so the heap is read only after it.
    e.endDispatch();
    std::printf(", %.1f KB more per streaming playback", (heapBytes() - loaded) / 1024.0 / copies);
  }
  std::printf("\n");
}

// The real device engine (SDL's device, the dummy one where the environment names none)
// resting between presses: the time from the play command until the playback has moved on,
// that is until the device's thread has mixed its first buffer; the device buffer it then
// plays is added, as above.
void pressToSoundFromRest(const std::string& appFolder) {
  const char* asked = std::getenv("SDL_AUDIODRIVER");
  // Must come before the engine is made, because SDL reads this variable when it opens its audio
  // driver.
  if (!asked || !*asked) setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto e = engine::makeDeviceSoundEngine(appFolder);
  auto sound = e->makeSound("sounds/word.mp3", 1);
  std::vector<double> times;
  for (int rep = 0; rep < 20; ++rep) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the device rests
    const auto t0 = Clock::now();
    // Without a playback the wait below is skipped. One that never moves is given up after 1000
    // ms, and that round then stands out as the worst time. The wait polls without sleeping, which
    // would blur times this short.
    auto pb = sound->play(0);
    e->endDispatch();
    while (pb && pb->position() <= 0 && msSince(t0) < 1000) e->endDispatch();
    times.push_back(msSince(t0));
    e->stopAll();
    e->endDispatch();
  }
  std::sort(times.begin(), times.end());
  const double bufferMs = kBufferFrames * 1000.0 / 44100;
  const double total = bufferMs + times.back();
  // SDL gives a null driver name when no audio driver is running, and null must not reach the %s.
  std::printf(
      "press-to-sound, waking the resting device (%s): buffer %.1f ms + wake/mix %.2f ms "
      "(median %.2f) = %.1f ms  [target <= %.0f ms: %s]\n",
      SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "no device, silent clock",
      bufferMs, times.back(), times[times.size() / 2], total, kTargetMs,
      total <= kTargetMs ? "met" : "MISSED");
  // Removes only the value set above; a driver named by the environment stays.
  if (!asked || !*asked) unsetenv("SDL_AUDIODRIVER");
}

}  // namespace

int main() {
  // Engine messages go to stderr, which keeps them apart from the figures on stdout.
  engine::setDebugSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  const fs::path app = fs::temp_directory_path() / "courseware-sound-bench";
  fs::create_directories(app / "sounds");
  for (const char* f : {"word.mp3", "phrase.mp3"})
    fs::copy_file(fs::path(FIXTURES_DIR) / "sound" / f, app / "sounds" / f,
                  fs::copy_options::overwrite_existing);
  const std::string dialogue = makeDialogue(app);

  printLatency("short word (whole):", pressToSound(app.string(), "sounds/word.mp3"));
  if (!dialogue.empty()) {
    std::string error;
    // Opened only to put the real length in the label, as the speech's duration is not fixed here;
    // 0 if it cannot be opened.
    auto d = engine::mp3DecoderOpener()((app / dialogue).string(), error);
    const double seconds = d ? static_cast<double>(d->length()) / d->rate() : 0;
    char what[64];
    std::snprintf(what, sizeof what, "%.0f s dialogue (stream):", seconds);
    printLatency(what, pressToSound(app.string(), dialogue));
    printLatency("  the same from 50 s:", pressToSound(app.string(), dialogue, 50000));
  } else {
    std::printf("press-to-sound, 60 s dialogue: skipped (espeak-ng or lame missing)\n");
  }
  pressToSoundFromRest(app.string());
  mixerCost();
  decodeCost((app / "sounds/phrase.mp3").string(), "3 s phrase:");
  if (!dialogue.empty()) decodeCost((app / dialogue).string(), "60 s dialogue:");
  memoryPerSound(app, "sounds/word.mp3", "0.6 s word (whole):", false);
  memoryPerSound(app, "sounds/phrase.mp3", "2.8 s phrase (whole):", false);
  if (!dialogue.empty()) memoryPerSound(app, dialogue, "60 s dialogue (stream):", true);
  // With an error code, a failed clean-up does not throw after the figures are printed.
  std::error_code ec;
  fs::remove_all(app, ec);
  return 0;
}
