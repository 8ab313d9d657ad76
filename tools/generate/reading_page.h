#pragma once
// A unit's reading on a page of its reading section: the title, the text in a pane and a row
// of pictures of the things the text names. The reading sections with a reading player and
// those without one show it the same way.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "module_builder.h"

namespace gen {

struct ReadingText {
  std::string title, text;
};

// The lesson's "reading"; throws naming `where` when its title or text is missing.
ReadingText readingOf(const nlohmann::json& lesson, const std::string& where);

// The pictures of the things `text` names (words and names of up to three words such as
// "Mr Brown" or "pencil case", the longest first), in the order it names them, each once, at
// most `max`.
std::vector<std::string> picturesNamedIn(const nlohmann::json& lesson, const std::string& text,
                                         std::size_t max);

// Where the parts of a reading go on its page.
struct ReadingLayout {
  double paneTop, paneHeight;  // the text pane, 760 wide, centred
  double picturesY, pictureSize;
  // A pane no taller than its text, the pictures close under it (on a page of its own, with
  // nothing placed below).
  bool fitToText = false;
};

// The title, the text pane and the picture row on `page` of `container`.
void readingPage(SymbolBuilder& container, int page, const nlohmann::json& lesson,
                 const ReadingText& reading, const ReadingLayout& layout);

}  // namespace gen
