#include "engine/sound_engine.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/console.h"
#include "engine/folder_path.h"

namespace engine {

namespace {

// How far a stream is decoded ahead of what plays, and in what steps: a chunk of audio
// decodes in well under a millisecond, half a second ahead rides out a busy main thread.
constexpr double kStreamAheadSeconds = 0.5;
constexpr long kChunkFrames = 4096;
// The virtual clock mixes in blocks like a device's, feeding streams between blocks.
constexpr size_t kVirtualBlockFrames = 512;
constexpr double kCaptureSeconds = 60;

struct SoundData {
  std::string path;  // as the sound was made
  std::string file;  // where it was read
  bool failed = true;
  int rate = 0, channels = 0;
  int64_t frames = 0;
  double lengthMs = 0;
  std::shared_ptr<const std::vector<float>> whole;  // null: the sound streams
};

class PlaybackImpl : public Playback {
 public:
  enum class State { Starting, Playing, Stopped, Ended };

  PlaybackImpl(std::shared_ptr<const SoundData> data, int owner, double fromMs)
      : data(std::move(data)), owner(owner) {
    startMs = fromMs > 0 ? std::min(fromMs, this->data->lengthMs) : 0.0;  // NaN: the start
    startFrame =
        std::min<int64_t>(std::llround(startMs * this->data->rate / 1000.0), this->data->frames);
    positionMs = startMs;
  }

  double position() const override { return positionMs; }
  bool playing() const override { return state == State::Starting || state == State::Playing; }
  // Takes effect at the end of the dispatch; a playback that never started is never heard.
  void stop() override {
    if (playing()) state = State::Stopped;
  }

  // The position a voice cursor stands for, exact at the start.
  double positionAt(double cursor) const {
    return startMs + (cursor - static_cast<double>(startFrame)) * 1000.0 / data->rate;
  }

  const std::shared_ptr<const SoundData> data;
  const int owner;
  double startMs = 0;
  int64_t startFrame = 0;
  State state = State::Starting;
  double positionMs = 0;
  std::shared_ptr<Voice> voice;  // once started
};

// A streamed playback's decoder, fed by the feeder (the feeder thread, or advance()).
struct Stream {
  const PlaybackImpl* owner;
  std::shared_ptr<Voice> voice;
  std::unique_ptr<Decoder> decoder;
  bool done = false;
};

}  // namespace

class SoundEngineCore {
 public:
  SoundEngineCore(std::string appFolder, DecoderOpener open, SoundEngine::Clock clock,
                  SoundEngineOptions options)
      : appFolder(std::move(appFolder)),
        open(std::move(open)),
        clock(clock),
        options(options),
        mixer(options.device) {}

  std::shared_ptr<const SoundData> load(const std::string& path);
  void post(std::function<void()> fn);
  void refreshPositions();
  std::shared_ptr<Voice> startVoice(PlaybackImpl& pb, std::unique_ptr<Decoder>& decoder);
  void feed();  // holding feedMutex
  void feederLoop();

  const std::string appFolder;
  const DecoderOpener open;
  const SoundEngine::Clock clock;
  const SoundEngineOptions options;
  Mixer mixer;

  // Main thread only.
  std::function<void(std::function<void()>)> poster;
  std::vector<std::function<void()>> unposted;  // no poster yet: run at the next advance()
  std::map<std::string, std::weak_ptr<const SoundData>> cache;  // by file
  std::set<std::string> reportedFailures;
  std::vector<std::shared_ptr<PlaybackImpl>> live;  // starting or playing
  double volume = 1;
  std::vector<float> captured;
  double pendingFrames = 0;

  // The streams, shared with the feeder thread. Lock order: feedMutex, then the mixer.
  std::mutex feedMutex;
  std::vector<Stream> streams;
  std::vector<float> chunk;
  std::condition_variable wake;
  bool quit = false;
  std::thread feeder;
};

namespace {

class SoundImpl : public Sound, public std::enable_shared_from_this<SoundImpl> {
 public:
  SoundImpl(std::weak_ptr<SoundEngineCore> core, std::shared_ptr<const SoundData> data, int owner)
      : core_(std::move(core)), data_(std::move(data)), owner_(owner) {}

  const std::string& path() const override { return data_->path; }
  double length() const override { return data_->lengthMs; }
  bool loaded() const override { return !data_->failed; }
  bool failed() const override { return data_->failed; }

  void onLoaded(std::function<void()> done) override;
  std::shared_ptr<Playback> play(double fromMs) override;

 private:
  std::weak_ptr<SoundEngineCore> core_;
  std::shared_ptr<const SoundData> data_;
  int owner_;
};

}  // namespace

// Loading finishes inside makeSound (scanning the headers, decoding a short sound whole), so
// the completion is always posted; it is skipped if the sound is gone by then.
void SoundImpl::onLoaded(std::function<void()> done) {
  auto core = core_.lock();
  if (data_->failed || !core || !done) return;
  std::weak_ptr<SoundImpl> self = shared_from_this();
  core->post([self, done = std::move(done)] {
    if (self.lock()) done();
  });
}

std::shared_ptr<Playback> SoundImpl::play(double fromMs) {
  auto core = core_.lock();
  if (data_->failed || !core) return nullptr;
  auto pb = std::make_shared<PlaybackImpl>(data_, owner_, fromMs);
  core->live.push_back(pb);
  return pb;
}

std::shared_ptr<const SoundData> SoundEngineCore::load(const std::string& path) {
  auto data = std::make_shared<SoundData>();
  data->path = path;
  const auto fail = [&](const std::string& why) {
    // A player asks again on every press: the same failure is reported once.
    const std::string line = "sound: cannot play \"" + path + "\"" +
                             (data->file.empty() ? "" : " (" + data->file + ")") + ": " + why;
    const DebugLineScope own = DebugLineScope::everyLine();
    if (reportedFailures.insert(line).second) debugLog(line);
    return data;
  };
  const auto file = SoundEngine::resolvePath(appFolder, path);
  if (!file) return fail("outside the application folder");
  data->file = *file;
  if (auto hit = cache[*file].lock()) {
    if (hit->path == path) return hit;
    auto same = std::make_shared<SoundData>(*hit);  // the decoded frames stay shared
    same->path = path;
    return same;
  }

  std::string error;
  auto decoder = open(*file, error);
  if (!decoder) return fail(error.empty() ? "cannot be opened" : error);
  const int64_t frames = decoder->length();
  if (frames < 0) return fail("the file is cut short");
  if (frames == 0 || decoder->rate() <= 0 || decoder->channels() <= 0)
    return fail("no audio in the file");
  data->rate = decoder->rate();
  data->channels = decoder->channels();
  data->frames = frames;

  if (frames * 1000.0 / data->rate <= options.wholeDecodeLimitMs) {
    auto pcm = std::make_shared<std::vector<float>>(static_cast<size_t>(frames) *
                                                    static_cast<size_t>(data->channels));
    int64_t got = 0;
    while (got < frames) {
      const long n = decoder->read(pcm->data() + got * data->channels,
                                   static_cast<long>(std::min<int64_t>(frames - got, 1 << 16)));
      if (n <= 0) break;
      got += n;
    }
    // A file that stops decoding early plays what could be decoded.
    if (got == 0) return fail("no frame could be decoded");
    pcm->resize(static_cast<size_t>(got) * static_cast<size_t>(data->channels));
    data->frames = got;
    data->whole = std::move(pcm);
  }
  data->lengthMs = data->frames * 1000.0 / data->rate;
  data->failed = false;
  cache[*file] = data;
  return data;
}

void SoundEngineCore::post(std::function<void()> fn) {
  if (poster)
    poster(std::move(fn));
  else
    unposted.push_back(std::move(fn));
}

// Holding feedMutex: reads what the mixer has played, and retires finished voices.
void SoundEngineCore::refreshPositions() {
  std::vector<const PlaybackImpl*> retired;
  mixer.locked([&] {
    for (auto& pb : live) {
      if (pb->state != PlaybackImpl::State::Playing) continue;
      if (!pb->voice->finished()) {
        pb->positionMs = pb->positionAt(pb->voice->cursor());
        continue;
      }
      if (pb->voice->inputFailed()) {  // the decoder gave up: stop quietly where it was
        pb->state = PlaybackImpl::State::Stopped;
        pb->positionMs = std::min(pb->positionAt(pb->voice->cursor()), pb->data->lengthMs);
      } else {
        pb->state = PlaybackImpl::State::Ended;
        pb->positionMs = pb->data->lengthMs;
      }
      mixer.remove(pb->voice.get());
      retired.push_back(pb.get());
    }
  });
  if (retired.empty()) return;
  const auto isRetired = [&](const PlaybackImpl* pb) {
    return std::find(retired.begin(), retired.end(), pb) != retired.end();
  };
  streams.erase(std::remove_if(streams.begin(), streams.end(),
                               [&](const Stream& s) { return isRetired(s.owner); }),
                streams.end());
  live.erase(
      std::remove_if(live.begin(), live.end(), [&](const auto& pb) { return isRetired(pb.get()); }),
      live.end());
}

// A voice for a playback about to start: a whole sound is there already; a stream opens
// its own decoder and decodes its first chunk now, so the first callback has audio.
std::shared_ptr<Voice> SoundEngineCore::startVoice(PlaybackImpl& pb,
                                                   std::unique_ptr<Decoder>& decoder) {
  const SoundData& d = *pb.data;
  if (d.whole) return std::make_shared<Voice>(d.rate, d.channels, d.whole, pb.startFrame);
  std::string error;
  decoder = open(d.file, error);
  if (!decoder || decoder->rate() != d.rate || decoder->channels() != d.channels ||
      !decoder->seek(pb.startFrame)) {
    const DebugLineScope own = DebugLineScope::everyLine();
    debugLog("sound: cannot stream \"" + d.path + "\"" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  const auto ahead = static_cast<size_t>(kStreamAheadSeconds * d.rate);
  auto voice = std::make_shared<Voice>(d.rate, d.channels, pb.startFrame,
                                       ahead + 2 * static_cast<size_t>(kChunkFrames));
  std::vector<float> first(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(d.channels));
  const long n = decoder->read(first.data(), kChunkFrames);
  if (n > 0) voice->append(first.data(), static_cast<size_t>(n));
  if (n <= 0) voice->endInput(n < 0);
  return voice;
}

// Holding feedMutex: tops every stream up to half a second ahead, one chunk at a time; the
// mixer's lock is taken only to look and to hand over a decoded chunk.
void SoundEngineCore::feed() {
  for (auto& s : streams) {
    if (s.done) continue;
    const Voice& v = *s.voice;
    const auto ahead = static_cast<int64_t>(kStreamAheadSeconds * v.rate());
    chunk.resize(static_cast<size_t>(kChunkFrames) * static_cast<size_t>(v.channels()));
    while (mixer.locked([&] { return v.bufferedAhead(); }) < ahead) {
      const long n = s.decoder->read(chunk.data(), kChunkFrames);
      mixer.locked([&] {
        if (n > 0)
          s.voice->append(chunk.data(), static_cast<size_t>(n));
        else
          s.voice->endInput(n < 0);
      });
      if (n <= 0) {
        s.done = true;
        s.decoder.reset();
        break;
      }
    }
  }
}

// Sleeps until a stream needs data: with no stream left to feed, until endDispatch() adds
// one; otherwise until the stream closest to running dry has played half of what is
// decoded ahead of it.
void SoundEngineCore::feederLoop() {
  pthread_setname_np(pthread_self(), "sound-feeder");  // as process listings show it
  std::unique_lock<std::mutex> hold(feedMutex);
  while (!quit) {
    feed();
    double sleepSeconds = -1;  // none to feed
    for (const auto& s : streams) {
      if (s.done) continue;
      const Voice& v = *s.voice;
      const double ahead = static_cast<double>(mixer.locked([&] { return v.bufferedAhead(); }));
      const double seconds = std::max(0.01, ahead / v.rate() - kStreamAheadSeconds / 2);
      sleepSeconds = sleepSeconds < 0 ? seconds : std::min(sleepSeconds, seconds);
    }
    if (sleepSeconds < 0)
      wake.wait(hold);
    else
      wake.wait_for(hold, std::chrono::duration<double>(sleepSeconds));
  }
}

SoundEngine::SoundEngine(std::string appFolder, DecoderOpener open, Clock clock,
                         SoundEngineOptions options)
    : core_(std::make_shared<SoundEngineCore>(std::move(appFolder), std::move(open), clock,
                                              options)) {
  if (clock == Clock::Device)
    core_->feeder = std::thread([core = core_.get()] { core->feederLoop(); });
}

SoundEngine::~SoundEngine() {
  if (core_->feeder.joinable()) {
    {
      std::lock_guard<std::mutex> hold(core_->feedMutex);
      core_->quit = true;
    }
    core_->wake.notify_all();
    core_->feeder.join();
  }
}

std::shared_ptr<Sound> SoundEngine::makeSound(const std::string& path, int owner) {
  return std::make_shared<SoundImpl>(core_, core_->load(path), owner);
}

void SoundEngine::stopAll() {
  for (auto& pb : core_->live) pb->stop();
}

void SoundEngine::stopOwner(int owner) {
  for (auto& pb : core_->live)
    if (pb->owner == owner) pb->stop();
}

void SoundEngine::setVolume(double v) {
  core_->volume = v > 0 ? std::min(v, 1.0) : 0.0;  // NaN counts as silence
}

double SoundEngine::volume() const {
  return core_->volume;
}

std::vector<PlayingSound> SoundEngine::playing() const {
  std::vector<PlayingSound> list;
  for (const auto& pb : core_->live)
    if (pb->playing()) list.push_back({pb->data->path, pb->positionMs, pb->data->lengthMs});
  return list;
}

// The dispatch's commands take effect together: playbacks stopped in it are silenced (or,
// if they never started, dropped unheard), new ones start, the volume is set, all under one
// hold of the mixer's lock so the audio thread sees the whole change at once.
void SoundEngine::endDispatch() {
  SoundEngineCore& c = *core_;
  std::vector<std::pair<std::shared_ptr<PlaybackImpl>, std::unique_ptr<Decoder>>> starting;
  for (auto& pb : c.live) {
    if (pb->state != PlaybackImpl::State::Starting) continue;
    std::unique_ptr<Decoder> decoder;
    pb->voice = c.startVoice(*pb, decoder);
    if (pb->voice)
      starting.emplace_back(pb, std::move(decoder));
    else
      pb->state = PlaybackImpl::State::Stopped;
  }

  std::lock_guard<std::mutex> feeding(c.feedMutex);
  c.refreshPositions();
  std::vector<const PlaybackImpl*> silenced;
  c.mixer.locked([&] {
    for (auto& pb : c.live) {
      if (pb->state != PlaybackImpl::State::Stopped || !pb->voice) continue;
      pb->positionMs = std::min(pb->positionAt(pb->voice->cursor()), pb->data->lengthMs);
      c.mixer.remove(pb->voice.get());
      silenced.push_back(pb.get());
    }
    for (auto& entry : starting) {
      entry.first->state = PlaybackImpl::State::Playing;
      c.mixer.add(entry.first->voice);
    }
    c.mixer.setVolume(static_cast<float>(c.volume));
  });
  c.streams.erase(std::remove_if(c.streams.begin(), c.streams.end(),
                                 [&](const Stream& s) {
                                   return std::find(silenced.begin(), silenced.end(), s.owner) !=
                                          silenced.end();
                                 }),
                  c.streams.end());
  for (auto& [pb, decoder] : starting)
    if (decoder) c.streams.push_back({pb.get(), pb->voice, std::move(decoder), false});
  c.live.erase(std::remove_if(c.live.begin(), c.live.end(),
                              [](const auto& pb) {
                                return pb->state == PlaybackImpl::State::Stopped ||
                                       pb->state == PlaybackImpl::State::Ended;
                              }),
               c.live.end());
  if (!starting.empty()) c.wake.notify_all();
}

void SoundEngine::advance(double seconds) {
  SoundEngineCore& c = *core_;
  auto due = std::move(c.unposted);
  c.unposted.clear();
  for (auto& fn : due) fn();
  if (c.clock != Clock::Virtual || !(seconds > 0)) return;

  const int channels = c.mixer.format().channels;
  c.pendingFrames += seconds * c.mixer.format().rate;
  auto frames = static_cast<size_t>(c.pendingFrames);
  c.pendingFrames -= static_cast<double>(frames);
  std::lock_guard<std::mutex> feeding(c.feedMutex);
  while (frames > 0) {
    const size_t block = std::min(frames, kVirtualBlockFrames);
    c.feed();
    const size_t at = c.captured.size();
    c.captured.resize(at + block * static_cast<size_t>(channels));
    c.mixer.mix(c.captured.data() + at, block);
    frames -= block;
  }
  const auto cap =
      static_cast<size_t>(kCaptureSeconds * c.mixer.format().rate) * static_cast<size_t>(channels);
  if (c.captured.size() > cap)
    c.captured.erase(c.captured.begin(), c.captured.end() - static_cast<ptrdiff_t>(cap));
  c.refreshPositions();
}

void SoundEngine::setPoster(std::function<void(std::function<void()>)> post) {
  core_->poster = std::move(post);
  auto waiting = std::move(core_->unposted);
  core_->unposted.clear();
  for (auto& fn : waiting) core_->post(std::move(fn));
}

const AudioFormat& SoundEngine::deviceFormat() const {
  return core_->mixer.format();
}

std::vector<float> SoundEngine::takeMixed() {
  std::vector<float> out;
  out.swap(core_->captured);
  return out;
}

void SoundEngine::render(float* out, size_t frames) {
  core_->mixer.mix(out, frames);
}

std::optional<std::string> SoundEngine::resolvePath(const std::string& appFolder,
                                                    const std::string& path) {
  // "sounds/..." and every other relative path both live under the application folder.
  return pathInside(appFolder, path);
}

}  // namespace engine
