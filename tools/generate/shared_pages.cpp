/*
 * Draws the parts that section, story and dictionary pages have in common and looks up their
 * wording; the drawing helpers name no page themselves, and the first two hand back the placement
 * for further settings.
 */
#include "shared_pages.h"

namespace gen {

using namespace art;

PlacementBuilder& pageBackdrop(SymbolBuilder& s) {
  Shape page;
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

// Any failed lookup, a value that is not a string included, yields the key, so a missing text
// appears on the page as its key.
std::string pageText(const Lessons& lessons, const std::string& key) {
  const nlohmann::json& course = lessons.course;
  if (!course.contains("sectionPages") || !course.at("sectionPages").is_object()) return key;
  const nlohmann::json& pages = course.at("sectionPages");
  return pages.contains(key) && pages.at(key).is_string() ? pages.at(key).get<std::string>() : key;
}

}  // namespace gen
