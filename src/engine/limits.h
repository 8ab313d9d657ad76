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
// Drawing operations of one shape, and the drawing work of one symbol's instance with
// everything in it (its shape operations and text characters): each costs rasteriser work on
// every frame that draws it (`bench_draw_bounds` prints the cost at the bounds).
inline constexpr size_t kMaxShapeOperations = 10000;
inline constexpr size_t kMaxInstanceOperations = 100000;
// What Pango keeps for a laid-out text, per character (measured: about 55 bytes), counted for
// every clip with a text; identical texts share one layout, so the estimate errs high.
inline constexpr size_t kLayoutBytesPerChar = 64;

// Texts: longer ones are cut, sizes are clamped into the range.
inline constexpr size_t kMaxTextChars = 20000;
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 2000;  // colour pictures are text several hundred tall
// Explicit direction controls (embeddings, overrides, isolates) nested deeper than this in one
// paragraph are left out: the bidi layer beneath Pango fails on very deep nesting.
inline constexpr int kMaxBidiNesting = 32;
// The size text is drawn at in output pixels (font size times the clip's combined scale and
// the window's): beyond it glyphs cost hundreds of megabytes and FreeType fails for good.
inline constexpr double kMaxTextPixels = 2048;

// Pictures, from the PNG header before anything is decoded.
inline constexpr uint32_t kMaxPictureSide = 8192;
inline constexpr uint64_t kMaxPicturePixels = uint64_t{4096} * 4096;
// A picture file is read only when it is a regular file of at most this size.
inline constexpr uint64_t kMaxPictureFileBytes = 96u << 20;
// The decoded pictures of one module (4 bytes a pixel): four of the largest.
inline constexpr uint64_t kMaxModulePictureBytes = uint64_t{256} << 20;

// Drawing: a clip whose scale (with its parents') or position on the stage lies beyond
// these, or is not a finite number, is not drawn. Below kMinDrawScale it is too small to see.
inline constexpr double kMaxDrawScale = 1000;
inline constexpr double kMaxDrawPosition = 1e6;
inline constexpr double kMinDrawScale = 1e-6;
// Sizes of ellipses and pictures below this (in their clip's units) are not drawn: they are
// invisible at any allowed scale, and Cairo cannot scale by them.
inline constexpr double kMinDrawSize = 1e-6;

}  // namespace engine::limits
