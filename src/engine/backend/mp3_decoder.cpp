#include "engine/backend/mp3_decoder.h"

#include <mpg123.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/sound_engine.h"

namespace engine {

namespace {

// The number of bytes the LAME/Xing header of the first frame declares for the whole
// stream, and where the stream starts (after an ID3v2 tag); 0 bytes when there is no such
// header. A file holding fewer bytes than declared was cut short.
struct DeclaredSize {
  int64_t streamStart = 0;
  int64_t streamBytes = 0;
};

DeclaredSize readDeclaredSize(const std::string& file) {
  DeclaredSize out;
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 10> id3{};
  if (!in.read(reinterpret_cast<char*>(id3.data()), id3.size())) return out;
  if (id3[0] == 'I' && id3[1] == 'D' && id3[2] == '3') {
    out.streamStart = 10 + ((id3[6] & 0x7f) << 21 | (id3[7] & 0x7f) << 14 | (id3[8] & 0x7f) << 7 |
                            (id3[9] & 0x7f));
  }
  std::array<unsigned char, 64> f{};
  in.seekg(out.streamStart);
  if (!in.read(reinterpret_cast<char*>(f.data()), f.size())) return out;
  if (f[0] != 0xff || (f[1] & 0xe0) != 0xe0) return out;
  const bool mpeg1 = ((f[1] >> 3) & 3) == 3;
  const bool mono = (f[3] >> 6) == 3;
  const size_t at = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  const auto word = [&](size_t i) {
    return static_cast<int64_t>(f[i]) << 24 | f[i + 1] << 16 | f[i + 2] << 8 | f[i + 3];
  };
  const auto tag = [&](const char* name) { return std::memcmp(f.data() + at, name, 4) == 0; };
  if (!tag("Xing") && !tag("Info")) return out;
  const int64_t flags = word(at + 4);
  if (!(flags & 2)) return out;
  out.streamBytes = word(at + 4 + 4 + ((flags & 1) ? 4 : 0));
  return out;
}

class Mp3Decoder : public Decoder {
 public:
  Mp3Decoder(mpg123_handle* handle, int rate, int channels, std::string file)
      : handle_(handle), rate_(rate), channels_(channels), file_(std::move(file)) {}
  ~Mp3Decoder() override { mpg123_delete(handle_); }

  int rate() const override { return rate_; }
  int channels() const override { return channels_; }

  int64_t length() override {
    if (mpg123_scan(handle_) != MPG123_OK) return -1;
    const off_t frames = mpg123_length(handle_);
    if (frames < 0) return -1;
    const DeclaredSize declared = readDeclaredSize(file_);
    std::error_code ec;
    const auto size = static_cast<int64_t>(std::filesystem::file_size(file_, ec));
    if (!ec && declared.streamBytes > 0 && size - declared.streamStart < declared.streamBytes)
      return -1;
    return frames;
  }

  bool seek(int64_t frame) override {
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
  }

  long read(float* out, long maxFrames) override {
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(channels_);
    // A few rounds at most: mpg123 may return a format notice or no bytes for a frame it
    // skipped as damaged.
    for (int round = 0; round < 16; ++round) {
      size_t done = 0;
      const int rc = mpg123_read(handle_, reinterpret_cast<unsigned char*>(out),
                                 static_cast<size_t>(maxFrames) * frameBytes, &done);
      const long frames = static_cast<long>(done / frameBytes);
      if (frames > 0) return frames;  // an error after them shows on the next call
      if (rc == MPG123_DONE) return 0;
      if (rc == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        mpg123_getformat(handle_, &rate, &channels, &encoding);
        if (rate != rate_ || channels != channels_) return -1;  // a stream that changes form
        continue;
      }
      if (rc != MPG123_OK) return -1;
    }
    return -1;
  }

 private:
  mpg123_handle* handle_;
  int rate_, channels_;
  std::string file_;
};

std::unique_ptr<Decoder> openMp3(const std::string& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    error = "missing file";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "not a file";
    return nullptr;
  }
  if (std::filesystem::file_size(file, ec) == 0) {
    error = "empty file";
    return nullptr;
  }
  static std::once_flag initialised;
  std::call_once(initialised, [] { mpg123_init(); });
  int err = MPG123_OK;
  mpg123_handle* h = mpg123_new(nullptr, &err);
  if (!h) {
    error = std::string("decoder unavailable: ") + mpg123_plain_strerror(err);
    return nullptr;
  }
  // Quiet: damaged frames are skipped without messages of mpg123's own. Gapless: the LAME
  // header's encoder delay and padding are cut, so the length is the encoded sample count.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_open(h, file.c_str()) != MPG123_OK) {
    error = std::string("cannot be opened: ") + mpg123_strerror(h);
    mpg123_delete(h);
    return nullptr;
  }
  if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0 ||
      encoding != MPG123_ENC_FLOAT_32) {
    error = "not an MP3 file";
    mpg123_delete(h);
    return nullptr;
  }
  // From here on only the first frame's form is decoded: a damaged frame that looks like
  // another kind of stream is skipped instead of switching the output format.
  mpg123_format_none(h);
  mpg123_format(h, rate, channels, MPG123_ENC_FLOAT_32);
  return std::make_unique<Mp3Decoder>(h, static_cast<int>(rate), channels, file);
}

}  // namespace

DecoderOpener mp3DecoderOpener() {
  return openMp3;
}

// Lives here rather than beside SoundEngine because it names the MP3 decoder, and only the
// backend may.
std::unique_ptr<SoundEngine> makeHeadlessSoundEngine(const std::string& appFolder) {
  return std::make_unique<SoundEngine>(appFolder, mp3DecoderOpener(), SoundEngine::Clock::Virtual);
}

}  // namespace engine
