#pragma once
// The sound engine on the computer's audio device (SDL), decoding MP3 files.

#include <memory>
#include <string>

#include "engine/sound_engine.h"

namespace engine {

// Opens the default audio device (float samples, a buffer of about 10 ms). Without a usable
// device the engine runs on a silent clock of its own: everything behaves, nothing is heard.
std::unique_ptr<SoundEngine> makeDeviceSoundEngine(const std::string& appFolder);

}  // namespace engine
