/*
 * Copies the text one sequence at a time, with a stack of the controls still open and a count of
 * those kept. An opener past the limit is dropped but still stacked, so its closer finds it and is
 * dropped too.
 */
#include "engine/backend/text_safety.h"

#include <vector>

namespace engine {

namespace {

// The code point of the UTF-8 sequence at `i` and its length; a stray byte stands for itself.
char32_t decode(const std::string& s, size_t i, size_t& len) {
  const auto b = static_cast<unsigned char>(s[i]);
  const size_t want = b < 0x80           ? 1
                      : (b >> 5) == 0x6  ? 2
                      : (b >> 4) == 0xE  ? 3
                      : (b >> 3) == 0x1E ? 4
                                         : 1;
  // A sequence cut off by the end of the text is taken bytewise, which keeps s[i + k] in range.
  if (want == 1 || i + want > s.size()) {
    len = 1;
    return b;
  }
  // E2 80 AA gives 0x2, then 0x80, then 0x202A.
  char32_t c = b & (0x7F >> want);
  for (size_t k = 1; k < want; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  len = want;
  return c;
}

bool opensEmbedding(char32_t c) {
  return c >= 0x202A && c <= 0x202E && c != 0x202C;
}
bool opensIsolate(char32_t c) {
  return c >= 0x2066 && c <= 0x2068;
}
bool breaksParagraph(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x1C || c == 0x1D || c == 0x1E || c == 0x85 || c == 0x2029;
}

struct Open {
  bool isolate;
  bool kept;
};

}  // namespace

std::string boundedBidiNesting(const std::string& text, int most, bool& cut) {
  cut = false;
  std::string out;
  out.reserve(text.size());
  std::vector<Open> open;
  int keptDepth = 0;
  for (size_t i = 0, len = 0; i < text.size(); i += len) {
    const char32_t c = decode(text, i, len);
    bool keep = true;
    if (opensEmbedding(c) || opensIsolate(c)) {
      keep = keptDepth < most;
      open.push_back({opensIsolate(c), keep});
      if (keep) ++keptDepth;
    } else if (c == 0x202C) {  // PDF
      // With nothing open, or an isolate on top, a PDF closes nothing and is copied.
      if (!open.empty() && !open.back().isolate) {
        keep = open.back().kept;
        keptDepth -= keep ? 1 : 0;
        open.pop_back();
      }
    } else if (c == 0x2069) {  // PDI
      size_t isolate = open.size();
      while (isolate > 0 && !open[isolate - 1].isolate) --isolate;
      if (isolate > 0) {
        keep = open[isolate - 1].kept;
        // Embeddings left open inside the isolate close with it. With most = 2, LRI RLE RLE keeps
        // two and drops the third; the PDI takes keptDepth from 2 to 0 and is kept, as its LRI
        // was.
        for (size_t k = isolate - 1; k < open.size(); ++k) keptDepth -= open[k].kept ? 1 : 0;
        open.resize(isolate - 1);
      }
    } else if (breaksParagraph(c)) {
      open.clear();
      keptDepth = 0;
    }
    if (keep) {
      out.append(text, i, len);
    } else {
      cut = true;
    }
  }
  return out;
}

}  // namespace engine
