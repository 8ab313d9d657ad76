#pragma once
// The parts every section, story and dictionary page is made of, and the three builders of
// those modules. Every module leaves the strip along the top of the stage (kTabStrip) without
// opaque artwork: the tab bar or wrapper that loads it shows its tabs there.
//
// Where contributions go:
//   - a section with a turner: a title page, then one page per contribution in order (a
//     lesson page from the lesson data when there is none, so that it has two pages);
//   - unit 10's grammar (one page, no turner): every contribution on that one page;
//   - a conversation (two pages, no turner): contributions ordered below
//     kVocabularyPageOrder stand on the conversation page, the others on the vocabulary page;
//   - a story: contribution k (from 0, in order) shares story page k + 2 with its narration;
//   - the dictionary: one page per contribution after the word pages; each places its own
//     scroll pane `pic01`.

#include <string>
#include <vector>

#include "art.h"
#include "registry.h"

namespace gen {

constexpr double kTabStrip = 60;
constexpr int kVocabularyPageOrder = 50;

// The page background below the strip, on every page of `s`.
PlacementBuilder& pageBackdrop(SymbolBuilder& s);
// A ribbon just below the strip with the module's heading, on every page of `s`.
PlacementBuilder& headerRibbon(SymbolBuilder& s, const std::string& heading);
// `back_mc` and `next_mc` in the bottom corners, on every page of `s`.
void turnButtons(ModuleBuilder& m, SymbolBuilder& s);
// A lesson text from the course's "sectionPages" (the key itself when it is missing).
std::string pageText(const Lessons& lessons, const std::string& key);

// An instruction line: every page tells the pupil what to do in this one style, shrunk to
// one line of `width`.
Text instructionText(const std::string& text, double width, Text::Align align = Text::Align::Left);

// A unit's grammar point ("grammar" in its lesson file): the point its sentences show and,
// where the unit has practice words, what they are for and examples in the unit's theme.
struct GrammarPoint {
  std::string point;
  std::string practice;               // empty without practice words
  std::vector<std::string> examples;  // empty without practice words
};
// Throws naming `where` when "grammar"."point" is missing.
GrammarPoint grammarOf(const nlohmann::json& lesson, const std::string& where);

// The one size at which every sentence fits on a card of `width`.
double sentenceSize(const std::vector<std::string>& sentences, double width);
// Sentences one under another, each on a card of `width`, from (x, y) down on `page` of `s`
// (every page when `page` is 0), all at `size` (0: sentenceSize); returns the bottom of the
// last card.
double sentenceCards(SymbolBuilder& s, int page, const std::vector<std::string>& sentences,
                     double x, double y, double width, double size = 0);

void buildSectionModules(GenContext& ctx);
void buildStoryModules(GenContext& ctx);
void buildDictionaryModule(GenContext& ctx);

}  // namespace gen
