#pragma once
// Reads a whole file only when it is a regular file of at most a given size, so a link to a
// device or an enormous file costs nothing.

#include <cstdint>
#include <string>

namespace engine {

// Fills `text` and returns an empty string, or returns why the file was not read.
std::string readBoundedFile(const std::string& file, uint64_t maxBytes, std::string& text);

}  // namespace engine
