/*
 * Loads a file into memory under a byte limit, checking its kind and size before opening it and
 * the count of bytes actually read afterwards.
 */
#include "engine/bounded_file.h"

#include <filesystem>
#include <fstream>

namespace engine {

std::string readBoundedFile(const std::string& file, uint64_t maxBytes, std::string& text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(file, ec);
  if (ec || !fs::exists(st)) return "missing or unreadable";
  if (!fs::is_regular_file(st)) return "not a regular file";
  const uintmax_t size = fs::file_size(file, ec);
  if (ec) return "missing or unreadable";
  std::string tooLarge = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
  if (size > maxBytes) return tooLarge;
  std::ifstream in(file, std::ios::binary);
  if (!in) return "missing or unreadable";
  // The file may grow while it is read: never take more than one byte past the limit.
  text.resize(static_cast<size_t>(size) + 1);
  // Asking for one byte more than the measured size normally ends in a short read, so gcount() and
  // not the stream state gives the length. With a limit of 10, an 11th byte means refusal.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    text.clear();
    return tooLarge;
  }
  return "";
}

}  // namespace engine
