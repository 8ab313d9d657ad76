#include "engine/graphemes.h"

#include <algorithm>
#include <cstdint>

#include "engine/text_field.h"

namespace engine {

namespace {

constexpr int kMaxClusterCodePoints = 32;
constexpr char32_t kZwj = 0x200D;

struct Range {
  char32_t first, last;
};

template <size_t N>
bool within(char32_t cp, const Range (&ranges)[N]) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// Marks that attach to what comes before them.
constexpr Range kExtend[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC},   {0x06DF, 0x06E4},   {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0900, 0x0903},
    {0x093A, 0x093C},   {0x093E, 0x094F},   {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},   {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200C, 0x200D},
    {0x20D0, 0x20FF},   {0x3099, 0x309A},   {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};

// Pictographs that a zero-width joiner joins into one emoji.
constexpr Range kPictographic[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x21AA},   {0x231A, 0x23FF},   {0x24C2, 0x24C2},   {0x25AA, 0x25FE},
    {0x2600, 0x27BF}, {0x2934, 0x2935},   {0x2B05, 0x2B55},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3299}, {0x1F000, 0x1F1E5}, {0x1F200, 0x1F3FA}, {0x1F400, 0x1FAFF},
};

bool isRegionalIndicator(char32_t cp) {
  return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}

bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The code points, split as text fields split them; a malformed one reads as U+FFFD.
std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t end = i + 1;
    while (end < s.size() && isContinuation(static_cast<unsigned char>(s[end]))) ++end;
    const size_t n = end - i;
    const size_t want = lead < 0x80    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC0 ? 2
                                       : 0;
    char32_t cp = 0xFFFD;
    if (n == want) {
      cp = n == 1 ? lead : lead & (0x7F >> n);
      for (size_t k = i + 1; k < end; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    }
    out.push_back(cp);
    i = end;
  }
  return out;
}

}  // namespace

std::vector<int> graphemeBoundaries(const std::string& utf8) {
  const std::vector<char32_t> cps = codePoints(utf8);
  std::vector<int> starts;
  bool pictographic = false;  // the cluster so far is an emoji (and its extensions)
  int regional = 0;           // regional indicators in a row just before
  int length = 0;             // code points in the cluster so far
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t cp = cps[i];
    bool joins = false;
    if (i > 0 && length < kMaxClusterCodePoints) {
      const char32_t prev = cps[i - 1];
      if (prev == '\r' && cp == '\n')
        joins = true;
      else if (isControl(prev) || isControl(cp))
        joins = false;
      else if (within(cp, kExtend))
        joins = true;
      else if (prev == kZwj && pictographic && within(cp, kPictographic))
        joins = true;
      else if (isRegionalIndicator(cp) && regional % 2 == 1)
        joins = true;
    }
    if (!joins) {
      starts.push_back(static_cast<int>(i));
      length = 0;
      pictographic = within(cp, kPictographic);
    }
    ++length;
    regional = isRegionalIndicator(cp) ? regional + 1 : 0;
  }
  starts.push_back(static_cast<int>(cps.size()));
  return starts;
}

int graphemeCount(const std::string& utf8) {
  return static_cast<int>(graphemeBoundaries(utf8).size()) - 1;
}

std::string graphemePrefix(const std::string& utf8, int clusters) {
  const std::vector<int> b = graphemeBoundaries(utf8);
  return utf8Prefix(
      utf8, b[static_cast<size_t>(std::clamp(clusters, 0, static_cast<int>(b.size()) - 1))]);
}

}  // namespace engine
