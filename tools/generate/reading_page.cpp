#include "reading_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "art.h"
#include "lessons.h"

namespace gen {

using namespace art;

namespace {
constexpr double kPaneX = 132, kPaneW = 760, kFontSize = 23;
constexpr double kPictureStep = 1.5;  // picture centres this many sizes apart

// The words of a text, with a hyphen or apostrophe inside a word kept ("T-shirt", "Sam's").
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t k = 0; k <= text.size(); ++k) {
    const char c = k < text.size() ? text[k] : ' ';
    const bool joins =
        (c == '-' || c == '\'') && !word.empty() && k + 1 < text.size() && isLetter(text[k + 1]);
    if (isLetter(c) || joins) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

bool isArticle(const std::string& word) {
  return word == "a" || word == "an" || word == "the" || word == "A" || word == "An" ||
         word == "The";
}
}  // namespace

ReadingText readingOf(const nlohmann::json& lesson, const std::string& where) {
  const nlohmann::json reading = lesson.value("reading", nlohmann::json::object());
  ReadingText r{reading.value("title", std::string()), reading.value("text", std::string())};
  if (r.title.empty() || r.text.empty())
    throw std::runtime_error(where + ": \"reading\" needs a title and a text");
  return r;
}

std::vector<std::string> picturesNamedIn(const nlohmann::json& lesson, const std::string& text,
                                         std::size_t max) {
  // Articles name nothing, and an article must not join the next word into a "phrase" that
  // finds the picture of that word alone ("a pencil" in "a pencil case").
  std::vector<std::string> words;
  for (const std::string& w : wordsOf(text))
    if (!isArticle(w)) words.push_back(w);
  std::vector<std::string> found;
  constexpr std::size_t kLongestName = 3;  // "ice cream cone", "Mr Brown", "pencil case"
  for (std::size_t i = 0; i < words.size() && found.size() < max; ++i) {
    // The longest name first, so that "pencil case" is one thing and not a pencil.
    std::string picture;
    for (std::size_t n = std::min(kLongestName, words.size() - i); n >= 1 && picture.empty(); --n) {
      std::string phrase = words[i];
      for (std::size_t k = 1; k < n; ++k) phrase += " " + words[i + k];
      picture = pictureOf(lesson, phrase);
      if (!picture.empty()) i += n - 1;
    }
    if (!picture.empty() && std::find(found.begin(), found.end(), picture) == found.end())
      found.push_back(picture);
  }
  return found;
}

void readingPage(SymbolBuilder& container, int page, const nlohmann::json& lesson,
                 const ReadingText& reading, const ReadingLayout& layout) {
  container.add().onPage(page).at(0, 112).text(
      label(reading.title, 30, colour::deepSea, kStageWidth, 46));
  double paneHeight = layout.paneHeight, picturesY = layout.picturesY;
  if (layout.fitToText) {
    // A generous guess at the text's lines (mean advance over half a point per point), and
    // one line to spare.
    constexpr double kAdvance = 0.55, kLineHeight = 1.45, kPaneMargin = 16, kGap = 28;
    const double lines =
        std::ceil(static_cast<double>(reading.text.size()) * kFontSize * kAdvance / kPaneW) + 1;
    paneHeight = std::min(paneHeight, lines * kFontSize * kLineHeight);
    picturesY = std::min(picturesY,
                         layout.paneTop + paneHeight + kPaneMargin + kGap + layout.pictureSize / 2);
  }
  textPane(container, "", reading.text, kPaneX, layout.paneTop, kPaneW, paneHeight, kFontSize)
      .onPage(page);
  const std::vector<std::string> pictures = picturesNamedIn(lesson, reading.text, 6);
  const double step = layout.pictureSize * kPictureStep;
  const double left = kStageWidth / 2 - step * (static_cast<double>(pictures.size()) - 1) / 2;
  for (std::size_t k = 0; k < pictures.size(); ++k)
    picture(container, "", pictures[k], left + step * static_cast<double>(k), picturesY,
            layout.pictureSize)
        .onPage(page);
}

}  // namespace gen
