#pragma once
// MP3 files decoded by mpg123 into float frames at the file's own rate and channel count.

#include "engine/decoder.h"

namespace engine {

// Opens MP3 files (ID3 tags skipped, VBR and damaged frames handled); refuses a missing,
// empty or non-MP3 file. Length() finds a file cut short by its LAME/Xing header.
DecoderOpener mp3DecoderOpener();

}  // namespace engine
