/*
 * Stands in for the real engine without decoding or mixing anything. A test registers lengths with
 * add(), makeSound() looks the path up once, play() appends a channel, and advance() moves the
 * active channels towards their length. Paths must therefore be added before their sound is made.
 * Channels stay in the list after they stop or end, with only their flag cleared, so tests can
 * still inspect them. Sounds hold a bare pointer back to this object, which must outlive any use
 * of them.
 */
#pragma once
// A scripted sound system for component tests: sounds have the lengths a test gives them
// (unknown paths fail like missing files), positions follow the virtual clock the stage
// advances, and every command is journaled. Commands take effect at once.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"

namespace testing_support {

class FakeSounds : public engine::SoundSystem {
 public:
  struct Channel : engine::Playback {
    std::string path;
    double start = 0, pos = 0, length = 0;
    bool active = true;
    int owner = 0;
    double position() const override { return pos; }
    bool playing() const override { return active; }
    void stop() override { active = false; }
  };
  struct FakeSound : engine::Sound {
    FakeSounds* sys;
    std::string p;
    double len;
    bool ok;
    int owner;
    const std::string& path() const override { return p; }
    double length() const override { return ok ? len : 0; }
    bool loaded() const override { return ok; }
    bool failed() const override { return !ok; }
    void onLoaded(std::function<void()> done) override {
      // The callback is dropped for a failed sound, and also when no poster is set; it does not
      // wait for a later tick.
      if (ok && sys->post_) sys->post_(std::move(done));
    }
    std::shared_ptr<engine::Playback> play(double fromMs) override {
      // Written before the check for failure, so attempts to play an unknown path show up too. The
      // position is the one asked for, before clamping, cut to whole milliseconds: 12.9 is written
      // as 12.
      sys->journal.push_back("play " + p + " from " + std::to_string(static_cast<int>(fromMs)));
      if (!ok) return nullptr;
      auto c = std::make_shared<Channel>();
      c->path = p;
      // A start past the end gives a channel already at its length, which still counts as playing
      // until the next advance().
      c->start = c->pos = std::clamp(fromMs, 0.0, len);
      c->length = len;
      c->owner = owner;
      sys->channels.push_back(c);
      return c;
    }
  };

  // Declares a playable file and its length in ms.
  void add(const std::string& path, double lengthMs) { lengths[path] = lengthMs; }

  std::shared_ptr<engine::Sound> makeSound(const std::string& path, int owner) override {
    auto s = std::make_shared<FakeSound>();
    s->sys = this;
    s->p = path;
    auto it = lengths.find(path);
    s->ok = it != lengths.end();
    s->len = s->ok ? it->second : 0;
    s->owner = owner;
    made.push_back(path);
    return s;
  }
  void stopAll() override {
    journal.push_back("stopAll");
    for (auto& c : channels) c->active = false;
  }
  void stopOwner(int owner) override {
    for (auto& c : channels)
      if (c->owner == owner) c->active = false;
  }
  void setVolume(double v) override { volume_ = std::clamp(v, 0.0, 1.0); }
  double volume() const override { return volume_; }
  std::vector<engine::PlayingSound> playing() const override {
    std::vector<engine::PlayingSound> out;
    for (auto& c : channels)
      if (c->active) out.push_back({c->path, c->pos, c->length});
    return out;
  }
  void advance(double seconds) override {
    for (auto& c : channels) {
      if (!c->active) continue;
      // A channel at 800 ms of 1000 advanced by 0.5 s stops at 1000, not 1300, and becomes
      // inactive in the same step.
      c->pos = std::min(c->length, c->pos + seconds * 1000);
      if (c->pos >= c->length) c->active = false;
    }
  }
  void setPoster(std::function<void(std::function<void()>)> post) override { post_ = post; }

  // Paths of the sounds playing now.
  std::vector<std::string> playingPaths() const {
    std::vector<std::string> out;
    for (auto& p : playing()) out.push_back(p.path);
    return out;
  }

  std::map<std::string, double> lengths;
  std::vector<std::string> made, journal;
  std::vector<std::shared_ptr<Channel>> channels;

 private:
  double volume_ = 1;
  std::function<void(std::function<void()>)> post_;
};

}  // namespace testing_support
