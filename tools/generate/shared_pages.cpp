/*
 * Places the artwork and labels that pages have in common and reads their wording from the lesson
 * data. The drawing functions add to the symbol they are given, and the backdrop and ribbon return
 * their placement so that the caller can go on setting it. Text that may be long gets its size
 * from fittedSize, and sentenceCards can give a whole list one size.
 */
#include "shared_pages.h"

#include <algorithm>
#include <stdexcept>

namespace gen {

using namespace art;

PlacementBuilder& pageBackdrop(SymbolBuilder& s) {
  Shape page;
  // The height loses what the top gains, so the page still ends at the bottom of the stage.
  page.noLine().fill(colour::paper, 1).rect(0, kTabStrip, kStageWidth, kStageHeight - kTabStrip);
  page.endFill();
  return s.add().shape(page).mouse(false);
}

PlacementBuilder& headerRibbon(SymbolBuilder& s, const std::string& heading) {
  Shape ribbon;
  ribbon.noLine().fill(colour::sky, 1).roundRect(24, 0, kStageWidth - 48, 40, 40, 40).endFill();
  PlacementBuilder& p = s.add().at(0, kTabStrip + 6).shape(ribbon).mouse(false);
  p.text(label(heading, 20, colour::deepSea, kStageWidth, 40));
  return p;
}

void turnButtons(ModuleBuilder& m, SymbolBuilder& s) {
  arrowButton(m, s, "back_mc", Arrow::Back, 60, 716);
  arrowButton(m, s, "next_mc", Arrow::Next, kStageWidth - 60, 716);
}

std::string pageText(const Lessons& lessons, const std::string& key) {
  const nlohmann::json& course = lessons.course;
  if (!course.contains("sectionPages") || !course.at("sectionPages").is_object()) return key;
  const nlohmann::json& pages = course.at("sectionPages");
  // An entry that is not a string counts as missing, since get would throw on it.
  return pages.contains(key) && pages.at(key).is_string() ? pages.at(key).get<std::string>() : key;
}

Text instructionText(const std::string& text, double width, Text::Align align) {
  return label(text, fittedSize(text, width, 24), colour::deepSea, width, 36, align);
}

GrammarPoint grammarOf(const nlohmann::json& lesson, const std::string& where) {
  const nlohmann::json& g = lesson.value("grammar", nlohmann::json::object());
  // A lesson without "grammar" arrives here as an empty object, so a missing and a malformed entry
  // end in the same error.
  if (!g.is_object() || !g.contains("point") || !g.at("point").is_string())
    throw std::runtime_error(where + ": \"grammar\".\"point\" missing");
  GrammarPoint out{g.at("point").get<std::string>(), g.value("practice", std::string()), {}};
  for (const nlohmann::json& e : g.value("examples", nlohmann::json::array()))
    out.examples.push_back(e.get<std::string>());
  return out;
}

namespace {
constexpr double kSentenceSize = 24, kSentenceMargin = 40;
}  // namespace

double sentenceSize(const std::vector<std::string>& sentences, double width) {
  // An empty list keeps 24. If one sentence fits only at 18, all of them get 18.
  double size = kSentenceSize;
  for (const std::string& line : sentences)
    size = std::min(size, fittedSize(line, width - kSentenceMargin, kSentenceSize));
  return size;
}

double sentenceCards(SymbolBuilder& s, int page, const std::vector<std::string>& sentences,
                     double x, double y, double width, double size) {
  constexpr double kCardH = 52, kStep = 62, kSize = kSentenceSize;
  if (size <= 0) size = sentenceSize(sentences, width);
  double bottom = y;
  for (std::size_t k = 0; k < sentences.size(); ++k) {
    // Cards 52 high every 62 leave gaps of 10: three cards from y = 200 stand at 200, 262 and 324,
    // and 376 is returned. Without sentences the result is `y` itself.
    const double top = y + static_cast<double>(k) * kStep;
    const std::string& line = sentences[k];
    PlacementBuilder& c =
        s.add().at(x, top).shape(card(0, 0, width, kCardH, colour::white, colour::sky, 16));
    if (page > 0) c.onPage(page);
    // The label's box is 36 high whatever `size` is, which puts it 8 below the card's top.
    PlacementBuilder& t = s.add().at(x + 20, top + (kCardH - kSize * 1.5) / 2);
    t.text(label(line, size, colour::ink, width - kSentenceMargin, kSize * 1.5, Text::Align::Left));
    if (page > 0) t.onPage(page);
    bottom = top + kCardH;
  }
  return bottom;
}

}  // namespace gen
