#include "reading_page.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "art.h"
#include "lessons.h"

namespace gen {

using namespace art;

namespace {
constexpr double kPaneX = 132, kPaneW = 760, kFontSize = 23;
constexpr double kPictureStep = 1.5;  // picture centres this many sizes apart

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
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
  const std::vector<std::string> words = wordsOf(text);
  std::vector<std::string> found;
  for (std::size_t i = 0; i < words.size() && found.size() < max; ++i) {
    // A two-word name first, so that "Mr Brown" is one thing and not "Mr" and "Brown".
    std::string picture =
        i + 1 < words.size() ? pictureOf(lesson, words[i] + " " + words[i + 1]) : std::string();
    if (!picture.empty()) ++i;
    if (picture.empty()) picture = pictureOf(lesson, words[i]);
    if (!picture.empty() && std::find(found.begin(), found.end(), picture) == found.end())
      found.push_back(picture);
  }
  return found;
}

void readingPage(SymbolBuilder& container, int page, const nlohmann::json& lesson,
                 const ReadingText& reading, const ReadingLayout& layout) {
  container.add().onPage(page).at(0, 112).text(
      label(reading.title, 30, colour::deepSea, kStageWidth, 46));
  textPane(container, "", reading.text, kPaneX, layout.paneTop, kPaneW, layout.paneHeight,
           kFontSize)
      .onPage(page);
  const std::vector<std::string> pictures = picturesNamedIn(lesson, reading.text, 6);
  const double step = layout.pictureSize * kPictureStep;
  const double left = kStageWidth / 2 - step * (static_cast<double>(pictures.size()) - 1) / 2;
  for (std::size_t k = 0; k < pictures.size(); ++k)
    picture(container, "", pictures[k], left + step * static_cast<double>(k), layout.picturesY,
            layout.pictureSize)
        .onPage(page);
}

}  // namespace gen
