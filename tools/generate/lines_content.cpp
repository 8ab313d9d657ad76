// The line-matching exercises (src/content/line_rows), each on a page of its own in its
// section. Texts come from each unit's lesson data under "lines": section, then symbol, then
// {"instruction", "pairs": [{"word", "match"}...]}, one pair per item in the row's order.
//
// A screen, in stage coordinates: the words (items) on the left, the slots in the middle with
// each match beside its slot on the right, the buttons at the bottom. Items and slots have
// their origin at their centre, so a connector runs from the middle of an item's home to the
// middle of its slot. Beneath the connector layer lie exactly as many artwork pieces as the
// row's layer says: the exercise's card, a faint mark at each home, then the match labels, the
// instruction and empty pieces as far as needed; the rest of the artwork lies above the
// connectors but below the slots and items. The exercise is placed so that its panels land
// below the rows, to the right of the buttons, or in the middle of the screen where they do
// not fit there.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "art.h"
#include "content/line_rows.h"
#include "placement.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr int kFirstOrder = 500;  // this family's pages, after the sections' own
constexpr double kPanelAtX = (kStageWidth - kPanelWidth) / 2, kPanelAtY = 280;
constexpr double kCardX = 28, kCardY = 116, kCardW = kStageWidth - 56, kCardH = 556;
// Rows close up when there are five, so that the panels fit below them.
constexpr double kWordW = 240, kWordH = 48, kFirstRowY = 192;
constexpr double kRowStep = 76, kTightRowStep = 58;
constexpr int kTightRows = 5;
constexpr double kWordsX = 170, kSlotsX = 520;  // centres
constexpr double kMatchX = 660, kMatchW = 320;
// The buttons keep left of the middle, so that the panels fit beside them.
constexpr double kButtonsY = 630, kCheckX = 220, kAgainX = 384;

struct Pair {
  std::string word, match;
};

struct Screen {
  std::string instruction;
  std::vector<Pair> pairs;
};

Screen lessonScreen(const PageContext& p, const rows::LineMatchRow& row) {
  const std::string where =
      "unit" + std::to_string(row.unit) + ".json: \"lines\"." + row.section + "." + row.symbol;
  const nlohmann::json lines = p.lesson.value("lines", nlohmann::json::object());
  const nlohmann::json section = lines.value(row.section, nlohmann::json::object());
  if (!section.contains(row.symbol)) throw std::runtime_error(where + " missing");
  const nlohmann::json& data = section.at(row.symbol);
  Screen s{data.value("instruction", std::string()), {}};
  for (const nlohmann::json& pair : data.value("pairs", nlohmann::json::array()))
    s.pairs.push_back({pair.at("word").get<std::string>(), pair.at("match").get<std::string>()});
  if (s.pairs.size() != row.pairs.size())
    throw std::runtime_error(where + " needs " + std::to_string(row.pairs.size()) + " pairs");
  if (s.instruction.empty()) throw std::runtime_error(where + ": \"instruction\" missing");
  return s;
}

// A stage position in the exercise's own coordinates.
struct Frame {
  engine::Point origin;
  double x(double stageX) const { return stageX - origin.x; }
  double y(double stageY) const { return stageY - origin.y; }
};

constexpr double kAgainRight = kAgainX + 75 + 4.5;  // the again button's right edge

// The centre of row n of a screen of `count` rows.
double rowY(int n, int count) {
  return kFirstRowY + n * (count >= kTightRows ? kTightRowStep : kRowStep);
}

// The frame that brings the panels' top left (their middle one, for the instance whose two
// panels stand apart) below the rows right of the buttons, or to the middle of the screen.
Frame panelFrame(const rows::LineMatchRow& row, int count) {
  const engine::Point mid{(row.goodPoint.x + row.wrongPoint.x) / 2,
                          (row.goodPoint.y + row.wrongPoint.y) / 2};
  const double halfSpan = std::abs(row.goodPoint.x - row.wrongPoint.x) / 2;
  const double y = rowY(count - 1, count) + kWordH / 2 + kShadowDrop + kPanelGap;
  const double x = kAgainRight + kPanelGap + halfSpan;
  if (x + halfSpan + kPanelBoundsW <= kStageWidth && y + kPanelBoundsH < kTurnTop)
    return {{x - mid.x, y - mid.y}};
  return {{kPanelAtX - mid.x, kPanelAtY - mid.y}};
}

// The artwork, bottom first: at least `layer` pieces, so that the connectors go in above
// the first `layer` of them.
void artwork(SymbolBuilder& ex, const Frame& f, const Screen& s, const std::vector<int>& homes,
             int layer) {
  const int count = static_cast<int>(s.pairs.size());
  int pieces = 0;
  auto piece = [&](double x, double y) -> PlacementBuilder& {
    ++pieces;
    return ex.add().at(f.x(x), f.y(y)).mouse(false);
  };
  piece(kCardX, kCardY).shape(card(0, 0, kCardW, kCardH, colour::white, colour::sky, 28));
  for (int n = 0; n < count; ++n)
    piece(kWordsX, rowY(homes[static_cast<std::size_t>(n)], count))
        .shape(Shape()
                   .line(2, colour::sky, 1)
                   .fill(colour::mist, 0.6)
                   .roundRect(-kWordW / 2, -kWordH / 2, kWordW, kWordH, 30, 30)
                   .endFill());
  double matchSize = 22;  // every match at one size, the largest at which all fit
  for (const Pair& pair : s.pairs)
    matchSize = std::min(matchSize, fittedSize(pair.match, kMatchW, 22));
  for (int n = 0; n < count; ++n)
    piece(kMatchX, rowY(n, count) - 17)
        .text(label(s.pairs[n].match, matchSize, colour::ink, kMatchW, 34, Text::Align::Left));
  piece(kCardX + 24, kCardY + 10)
      .text(label(s.instruction, 24, colour::deepSea, kCardW - 48, 40, Text::Align::Left));
  // Empty pieces, as many as the layer still needs: they draw nothing.
  while (pieces < layer) piece(kCardX, kCardY);
}

void linesPage(PageContext& p, const rows::LineMatchRow& row) {
  p.addFeedbackPanels();
  const Screen s = lessonScreen(p, row);
  const int count = static_cast<int>(s.pairs.size());
  const Frame f = panelFrame(row, count);
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("LineMatchExercise");
  // The rows at which the words start: a shuffle that gives no pattern away.
  const std::vector<int> homes = placement::homeOrder(
      static_cast<std::size_t>(count), placement::seedOf(p.module.path(), row.symbol));
  artwork(ex, f, s, homes, row.layer);

  for (int n = 0; n < count; ++n) {
    const std::string k = std::to_string(row.pairs[n]);
    ex.add("drop" + k)
        .at(f.x(kSlotsX), f.y(rowY(n, count)))
        .shape(Shape()
                   .line(2, colour::sea, 0.8)
                   .fill(colour::mist, 1)
                   .roundRect(-kWordW / 2, -kWordH / 2, kWordW, kWordH, 30, 30)
                   .endFill());
  }
  // Every word of the exercise at one size, the largest at which all fit.
  Look look = itemLook();
  for (const Pair& pair : s.pairs)
    look.fontSize = std::min(look.fontSize, fittedSize(pair.word, kWordW, look.fontSize));
  for (int n = 0; n < count; ++n) {
    const std::string k = std::to_string(row.pairs[n]);
    const std::string symbol = row.symbol + "_word" + k;
    buttonSymbol(p.module, symbol, s.pairs[n].word, kWordW, kWordH, look);
    ex.place("drag" + k, symbol)
        .at(f.x(kWordsX), f.y(rowY(homes[static_cast<std::size_t>(n)], count)));
  }
  button(p.module, ex, "checkBtn", "Check", f.x(kCheckX), f.y(kButtonsY), 150, 54, accentLook());
  button(p.module, ex, "againBtn", "Again", f.x(kAgainX), f.y(kButtonsY), 150, 54, accentLook());
  p.place(row.symbol, row.symbol).at(f.origin.x, f.origin.y);
}

const bool registered = [] {
  int order = kFirstOrder;
  for (const rows::LineMatchRow& row : rows::lineMatchRows())
    registerSectionPage(row.unit, row.section, order++,
                        [row](PageContext& p) { linesPage(p, row); });
  return true;
}();

}  // namespace
}  // namespace gen
