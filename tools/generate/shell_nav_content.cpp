// The screens in the menu's slot: the unit tab bar, the story tab bar and the dictionary
// wrapper. Each keeps to a strip along the top of the stage (kStripHeight); the section,
// story or dictionary module it loads is drawn above it and leaves that strip uncovered.

#include <string>
#include <vector>

#include "art.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;

constexpr double kStripHeight = 60;
constexpr double kMargin = 8;
constexpr double kReturnW = 84, kReturnH = 44;

// The strip behind the tabs and a plain page below it, shown while a module loads or when
// one is missing.
void stripBackground(SymbolBuilder& s) {
  backdrop(s);
  Shape strip;
  strip.noLine().fill(colour::deepSea, 1).rect(0, 0, kStageWidth, kStripHeight).endFill();
  s.add().shape(strip);
}

// A tab: page 1 its normal look, page 2 its selected look; origin at its top left.
void tabSymbol(ModuleBuilder& m, const std::string& name, const std::string& text, double w,
               double h) {
  SymbolBuilder& tab = m.addSymbol(name).pages(2);
  tab.add().onPage(1).shape(card(0, 0, w, h, colour::sky, colour::sea, 16));
  tab.add().onPage(2).shape(card(0, 0, w, h, colour::sun, colour::orange, 16));
  tab.add().at(0, (h - 24) / 2).text(label(text, 14, colour::ink, w, 24));
}

// Tabs `btnTab0`.. in a row from `left`, vertically centred in the strip.
void tabRow(ModuleBuilder& m, SymbolBuilder& bar, const std::string& kind,
            const std::vector<std::string>& texts, double left, double w, double gap) {
  const double h = kStripHeight - 2 * kMargin;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string symbol = kind + "Tab" + std::to_string(i);
    tabSymbol(m, symbol, texts[i], w, h);
    bar.place("btnTab" + std::to_string(i), symbol).at(left + i * (w + gap), kMargin);
  }
}

// The return button in the strip's right-hand corner, origin at its centre; its label is set
// like the tabs' labels, in size and in place.
void returnButton(ModuleBuilder& m, SymbolBuilder& bar) {
  constexpr double kLabelH = 24;
  if (!m.hasSymbol("ReturnButton")) {
    const Look look = alertLook();
    SymbolBuilder& s = m.addSymbol("ReturnButton");
    s.shape(card(-kReturnW / 2, -kReturnH / 2, kReturnW, kReturnH, look.fill, look.edge,
                 kReturnH * 0.6));
    s.add().at(-kReturnW / 2, -kLabelH / 2).text(label("Menu", 14, look.label, kReturnW, kLabelH));
  }
  bar.place("returnBtn", "ReturnButton").at(kStageWidth - kMargin - kReturnW / 2, kStripHeight / 2);
}

void unitTab(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("unitTab");
  m.root("UnitTab").place("mainTab_mc", "mainUnitTab");

  // The unit's number in a badge (`txt0`) and its title (`txt1`); the bar writes both.
  SymbolBuilder& unitText = m.addSymbol("UnitText");
  Shape badge;
  badge.noLine().fill(colour::sun, 1).circle(22, 22, 22).endFill();
  unitText.shape(badge);
  unitText.add("txt0").at(0, 7).text(label("1", 20, colour::ink, 44, 30));
  unitText.add("txt1").at(52, 0).text(
      label("", 15, colour::white, 226, 44, Text::Align::Left).multiline());

  SymbolBuilder& bar = m.addSymbol("mainUnitTab").className("mainUnitTab");
  stripBackground(bar);
  bar.place("unitText", "UnitText").at(kMargin, kMargin);

  std::vector<std::string> titles;
  const nlohmann::json& names = ctx.lessons().course["sectionTitles"];
  for (const std::string& section : sectionNames())
    titles.push_back(names.is_object() ? names.value(section, section) : section);
  // Wide enough for "Conversation", between the unit's title and the return button.
  tabRow(m, bar, "Section", titles, 290, 102, 4);
  returnButton(m, bar);
}

void storyTab(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("story");
  m.root("StoryTab").place("mainTab_mc", "Story");

  SymbolBuilder& bar = m.addSymbol("Story").className("Story");
  stripBackground(bar);
  std::vector<std::string> titles;
  for (int story = 1; story <= kStoryCount; ++story)
    titles.push_back("Story " + std::to_string(story));
  tabRow(m, bar, "Story", titles, 150, 140, 8);
  bar.add().at(kMargin, 16).text(label("Stories", 20, colour::white, 130, 30, Text::Align::Left));
  returnButton(m, bar);
}

void dictionaryWrapper(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("dictionary");
  m.root("DictionaryWrapper").place("mainTab_mc", "Song");

  SymbolBuilder& wrapper = m.addSymbol("Song").className("Song");
  stripBackground(wrapper);
  const std::string title =
      ctx.lessons().course.value("dictionaryTitle", std::string("Dictionary"));
  // The box is as tall as the face's line, so the descenders of "y" and "g" are not cut.
  wrapper.add().at(0, 12).text(label(title, 24, colour::white, kStageWidth, 40));
  returnButton(m, wrapper);
}

}  // namespace

REGISTER_MODULES(shellNavModules, [](GenContext& ctx) {
  unitTab(ctx);
  storyTab(ctx);
  dictionaryWrapper(ctx);
});

}  // namespace gen
