/*
 * Splits UTF-8 text into clusters by code point index, using the installed segmenter and a length
 * cap. Counting and prefix cutting both work from the same boundary list, so they agree on what
 * one character is.
 */
#include "engine/graphemes.h"

#include <algorithm>

#include "engine/text_field.h"

namespace engine {

namespace {

constexpr int kMaxClusterCodePoints = 32;

// Constant-initialized, so the backend's installation at start-up cannot come too early.
GraphemeSegmenter installed = nullptr;

}  // namespace

void setGraphemeSegmenter(GraphemeSegmenter segmenter) {
  installed = segmenter;
}

std::vector<int> graphemeBoundaries(const std::string& utf8) {
  const int n = utf8Length(utf8);
  std::vector<bool> before;
  // Without a segmenter, or with a failed or wrongly sized answer, every code point starts its own
  // cluster.
  const bool segmented =
      installed && installed(utf8, n, before) && before.size() == static_cast<size_t>(n) + 1;
  std::vector<int> starts;
  int length = 0;  // code points in the cluster so far
  for (int i = 0; i < n; ++i) {
    // 70 code points without an inner boundary give 0, 32, 64 and 70, hence three clusters.
    if (!segmented || i == 0 || before[static_cast<size_t>(i)] || length >= kMaxClusterCodePoints) {
      starts.push_back(i);
      length = 0;
    }
    ++length;
  }
  starts.push_back(n);
  return starts;
}

int graphemeCount(const std::string& utf8) {
  return static_cast<int>(graphemeBoundaries(utf8).size()) - 1;
}

std::string graphemePrefix(const std::string& utf8, int clusters) {
  const std::vector<int> b = graphemeBoundaries(utf8);
  // Clamping makes a negative count give an empty prefix and an excessive one the whole text.
  return utf8Prefix(
      utf8, b[static_cast<size_t>(std::clamp(clusters, 0, static_cast<int>(b.size()) - 1))]);
}

}  // namespace engine
