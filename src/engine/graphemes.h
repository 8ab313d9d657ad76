#pragma once
// Characters as a reader sees them (grapheme clusters) in UTF-8 text: a letter with its
// combining accents, a flag (two regional indicators), an emoji with its skin tone, its
// variation selector or the emoji joined to it by a zero-width joiner count as one.
//
// The boundaries follow Unicode's extended grapheme cluster rules, as the text library
// behind the backend finds them (it installs its segmenter at start). On top of them a
// cluster is cut after 32 code points, so a pile of combining marks stays within bounds.
//
// Positions are code point indices, as text fields count their caret: a code point is a
// byte that is not a UTF-8 continuation byte with the continuation bytes after it.

#include <string>
#include <vector>

namespace engine {

// The code point index where each cluster begins, then the number of code points.
std::vector<int> graphemeBoundaries(const std::string& utf8);
int graphemeCount(const std::string& utf8);
// The first `clusters` clusters.
std::string graphemePrefix(const std::string& utf8, int clusters);

// A segmenter: for well-formed UTF-8 `utf8` of `codePoints` code points, whether a cluster
// boundary stands before each code point (codePoints + 1 entries, the last the text's end).
// False when it cannot tell; the text then counts code by code point.
using GraphemeSegmenter = bool (*)(const std::string& utf8, int codePoints,
                                   std::vector<bool>& boundaryBefore);
void setGraphemeSegmenter(GraphemeSegmenter segmenter);

}  // namespace engine
