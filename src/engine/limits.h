#pragma once
// Bounds on what content may ask of the engine. Content beyond one of them is a slip or a
// damaged copy, never a real lesson: the module loads as nothing (or the clip is not drawn,
// or the value is clamped) with one debug line, and the course goes on. README.md ("Module
// file format") lists them for content authors.

#include <cstddef>
#include <cstdint>

namespace engine::limits {

// Reading a module.
inline constexpr uint64_t kMaxModuleBytes = 32u << 20;  // the largest lesson is ~100 kB
inline constexpr int kMaxJsonDepth = 256;               // lessons nest fewer than 20 levels
// Clips one instance of any symbol makes over all its pages, nested instances included.
inline constexpr size_t kMaxClips = 100000;
// Memory one instance of a symbol takes, roughly (its clips with their shapes, texts and
// data): each instance copies them, so a few bytes of content instanced often could be huge.
inline constexpr size_t kMaxInstanceBytes = size_t{256} << 20;
// Symbol instances nested inside one another.
inline constexpr int kMaxNesting = 48;

// Texts: longer ones are cut, sizes are clamped into the range.
inline constexpr size_t kMaxTextChars = 20000;
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 2000;  // colour pictures are text several hundred tall

// Pictures, from the PNG header before anything is decoded.
inline constexpr uint32_t kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = uint64_t{4096} * 4096;

// Drawing: a clip whose scale (with its parents') or position on the stage lies beyond
// these, or is not a finite number, is not drawn. Below kMinDrawScale it is too small to see.
inline constexpr double kMaxDrawScale = 1000;
inline constexpr double kMaxDrawPosition = 1e6;
inline constexpr double kMinDrawScale = 1e-6;

}  // namespace engine::limits
