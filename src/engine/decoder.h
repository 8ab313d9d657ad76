#pragma once
// A compressed audio file read as float frames. The sound engine only sees this interface,
// so the engine stays free of any codec library; the backend supplies the MP3 decoder.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual int rate() const = 0;      // frames per second
  virtual int channels() const = 0;  // samples per frame
  // The exact length in frames, found by reading every frame header once (slow the first
  // time for a long file); -1 when the file turns out to be cut short.
  virtual int64_t length() = 0;
  // Moves to `frame` (from the start); false on failure.
  virtual bool seek(int64_t frame) = 0;
  // Decodes up to `maxFrames` interleaved frames into `out`: the number of frames given,
  // 0 at the end, -1 when the file cannot be decoded further.
  virtual long read(float* out, long maxFrames) = 0;
};

// Opens `file` for decoding; on failure returns null and says why in `error`.
using DecoderOpener =
    std::function<std::unique_ptr<Decoder>(const std::string& file, std::string& error)>;

}  // namespace engine
