/*
 * Generates the container table, five sections for each of ten units, instead of listing its fifty
 * rows, and looks rows up in it by module path and symbol.
 */
#include "content/container_rows.h"

#include "content/row_lookup.h"

namespace courseware::content {
namespace {

constexpr int kUnits = 10;
constexpr int kSingleGrammarPageUnit = 10;
constexpr int kLongReviewSoundUnit = 6;

}  // namespace

const std::vector<ContainerRow>& containerRows() {
  static const std::vector<ContainerRow> rows = [] {
    std::vector<ContainerRow> out;
    for (int unit = 1; unit <= kUnits; ++unit) {
      // Captures by reference and appends at once, so the order of the calls below is the order of
      // the rows within a unit.
      auto row = [&](const std::string& section, const char* symbol, bool turner,
                     std::string sound) {
        out.push_back(
            {unit, section, unitModulePath(unit, section), symbol, turner, std::move(sound)});
      };
      row("reading", kReadingRootSymbol, true, "");
      // Unit 10's grammar is the one row without a page turner.
      row("grammar", kMainSymbol, unit != kSingleGrammarPageUnit, "sounds/pracrice/add1-a.mp3");
      row("activities", kMainSymbol, true, "");
      // Unit 6 keeps its own review title sound inside its folder.
      row("review", kMainSymbol, true,
          unit == kLongReviewSoundUnit ? "contents/mainScenes/units/unit6/sounds/review/add2.mp3"
                                       : "sounds/review/add2.mp3");
      row("workbook", kMainSymbol, true, "");
    }
    return out;
  }();
  return rows;
}

// Points into the static table, which does not change once built.
const ContainerRow* containerRow(const std::string& modulePath, const std::string& symbol) {
  return findRowByPath(containerRows(), modulePath, symbol);
}

}  // namespace courseware::content
