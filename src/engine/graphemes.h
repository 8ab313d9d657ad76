#pragma once
// Characters as a reader sees them (grapheme clusters) in UTF-8 text: a letter with its
// combining accents, a flag (two regional indicators), an emoji with its skin tone, its
// variation selector or the emoji joined to it by a zero-width joiner count as one.
//
// A small segmenter for these common cases, not the whole of Unicode's rules: it knows the
// combining marks of the Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari and Thai blocks,
// and no Hangul jamo or spacing marks. A cluster is cut after 32 code points, so a pile of
// combining marks stays within bounds.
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

}  // namespace engine
