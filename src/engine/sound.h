#pragma once
// Sounds by path, as the components use them. A sound is made from a path and starts
// loading; it can be played from a position (ms) at once, even while it still loads.
// Commands given inside one dispatch take effect together at the end of that dispatch.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Playback {
 public:
  virtual ~Playback() = default;
  // Milliseconds from the sound's start, also when started from a position; at a natural
  // end it equals the length; after a stop (one or all) it keeps the position it had.
  virtual double position() const = 0;
  virtual bool playing() const = 0;
  virtual void stop() = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  virtual const std::string& path() const = 0;
  // Length in ms; 0 for a missing or broken file.
  virtual double length() const = 0;
  virtual bool loaded() const = 0;  // loading finished successfully
  virtual bool failed() const = 0;  // the file is missing or not playable
  // Runs once, in a dispatch of its own, when loading completes; never for a failed file.
  virtual void onLoaded(std::function<void()> done) = 0;
  // Plays from `fromMs`; none when the file failed.
  virtual std::shared_ptr<Playback> play(double fromMs = 0) = 0;
};

struct PlayingSound {
  std::string path;
  double position = 0;
  double length = 0;
};

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  // `owner` is the id of the module whose component makes the sound; unloading that module
  // stops the owner's sounds.
  virtual std::shared_ptr<Sound> makeSound(const std::string& path, int owner) = 0;
  virtual void stopAll() = 0;
  virtual void stopOwner(int owner) = 0;
  // One global volume, 1 at start, clamped to 0..1, for every current and future sound.
  virtual void setVolume(double v) = 0;
  virtual double volume() const = 0;
  virtual std::vector<PlayingSound> playing() const = 0;
  // Called by the stage at the end of every dispatch: the commands given take effect.
  virtual void endDispatch() {}
  // Called by the stage once per tick with the frame's length: a virtual clock moves on
  // (a real device keeps its own time and ignores it).
  virtual void advance(double seconds) { (void)seconds; }
  // The stage hands over how to run work as a dispatch of its own at the next tick (load
  // completions are delivered that way).
  virtual void setPoster(std::function<void(std::function<void()>)> post) { (void)post; }
};

}  // namespace engine
