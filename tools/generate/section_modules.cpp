// The sixty unit sections: each module's page container with its turn buttons, a title page
// from the lesson data and the pages that other families register (shared_pages.h says
// where each contribution goes).

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/container_rows.h"
#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "content/player_rows.h"
#include "content/word_rows.h"
#include "reading_page.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

struct Section {
  GenContext& ctx;
  int unit;
  std::string name;  // "conversation" .. "workbook"
  const nlohmann::json& lesson;

  std::string path() const { return sectionPath(unit, name); }
  std::string where() const { return "unit" + std::to_string(unit) + ".json"; }
  std::string title() const {
    const nlohmann::json& course = ctx.lessons().course;
    if (course.contains("sectionTitles") && course.at("sectionTitles").is_object())
      return course.at("sectionTitles").value(name, name);
    return name;
  }
  std::string heading() const {
    return "Unit " + std::to_string(unit) + " \u00b7 " + lesson.value("title", std::string()) +
           " \u00b7 " + title();
  }
};

std::vector<std::string> strings(const nlohmann::json& lesson, const std::string& key,
                                 const std::string& where) {
  if (!lesson.contains(key) || !lesson.at(key).is_array())
    throw std::runtime_error(where + ": \"" + key + "\" missing");
  std::vector<std::string> out;
  for (const nlohmann::json& s : lesson.at(key)) out.push_back(s.get<std::string>());
  return out;
}

std::string joined(const std::vector<std::string>& lines, const std::string& sep) {
  std::string out;
  for (const std::string& l : lines) out += (out.empty() ? "" : sep) + l;
  return out;
}

std::string dialogueText(const Section& s) {
  std::vector<std::string> lines;
  for (const nlohmann::json& line : s.lesson.value("dialogue", nlohmann::json::array()))
    lines.push_back(line.value("speaker", std::string()) + ": " +
                    line.value("line", std::string()));
  return joined(lines, "\n");
}

// The lesson text of a section's own page (the page after the title page).
std::string lessonText(const Section& s) {
  const auto words = [&] { return joined(strings(s.lesson, "words", s.where()), ",  "); };
  const auto sentences = [&] { return joined(strings(s.lesson, "sentences", s.where()), "\n"); };
  if (s.name == "activities") return words();
  if (s.name == "review") return words() + "\n\n" + sentences();
  return sentences();  // grammar, workbook
}

// A grammar section whose practice words show its sentences on their own page.
bool hasPracticeList(const Section& s) {
  const auto& lists = rows::practiceRows();
  return std::any_of(lists.begin(), lists.end(), [&](const rows::PracticeRow& r) {
    return r.unit == s.unit && r.section == s.name;
  });
}

// The unit's grammar point over its sentences.
void grammarPage(const Section& s, SymbolBuilder& c, int page) {
  const GrammarPoint g = grammarOf(s.lesson, s.where());
  c.add().onPage(page).at(60, 112).text(
      instructionText(pageText(s.ctx.lessons(), "grammarSentences"), 904, Text::Align::Center));
  c.add().onPage(page).at(60, 152).text(
      label(g.point, fittedSize(g.point, 904, 28), colour::ink, 904, 44));
  sentenceCards(c, page, strings(s.lesson, "sentences", s.where()), 162, 220, 700);
}

// The big title, the unit's title and the section's instruction.
void titlePage(const Section& s, SymbolBuilder& c, int page) {
  c.add().onPage(page).at(0, 190).text(label(s.title(), 56, colour::deepSea, kStageWidth, 80));
  c.add().onPage(page).at(0, 290).text(
      label(s.lesson.value("title", std::string()), 32, colour::ink, kStageWidth, 50));
  c.add().onPage(page).at(0, 380).text(
      instructionText(pageText(s.ctx.lessons(), s.name), kStageWidth, Text::Align::Center));
  if (s.name == "reading") {
    const nlohmann::json& reading = s.lesson.value("reading", nlohmann::json::object());
    c.add().onPage(page).at(0, 450).text(
        label(reading.value("title", std::string()), 30, colour::sea, kStageWidth, 46));
  }
}

// A reading section shows its unit's reading on the page after the title page, unless a
// reading player's page shows it there.
bool readsOnItsOwnPage(const Section& s) {
  if (s.name != "reading") return false;
  const auto& players = rows::readingRows();
  return std::none_of(players.begin(), players.end(),
                      [&](const rows::ReadingRow& r) { return r.unit == s.unit; });
}

void lessonPage(const Section& s, SymbolBuilder& c, int page) {
  if (s.name == "reading")
    readingPage(c, page, s.lesson, readingOf(s.lesson, s.where()), {176, 360, 600, 80, true});
  else if (s.name == "grammar")
    grammarPage(s, c, page);
  else
    textPane(c, "", lessonText(s), 132, 150, 760, 470, 24).onPage(page);
}

void contribute(const Section& s, ModuleBuilder& m, SymbolBuilder& c, int page,
                const PageContribution& fn) {
  PageContext p{s.ctx, m, c, page, s.unit, s.name, 0, s.lesson};
  fn(p);
}

// The unit's words, each on a card with its picture (a word without one keeps its card). On
// its own the page holds them in two columns; beside the page's other contributions (the
// number board) they form two rows along the bottom of the page, below the board.
void vocabularyPage(const Section& s, SymbolBuilder& root, int page, bool beneathOthers) {
  const std::vector<std::string> words = strings(s.lesson, "words", s.where());
  const int count = static_cast<int>(words.size());
  const int columns = beneathOthers ? (count + 1) / 2 : 2;
  const int lines = (count + columns - 1) / std::max(columns, 1);
  const double w = beneathOthers ? 180 : 300, h = beneathOthers ? 52 : 74, gap = 8;
  const double pictureSize = h - 8, fontSize = beneathOthers ? 20 : 28;
  const double left = (kStageWidth - columns * w - (columns - 1) * gap) / 2;
  const double top = beneathOthers ? 682 - lines * h - (lines - 1) * gap : 170;
  if (!beneathOthers)
    root.add().onPage(page).at(60, 118).text(
        instructionText(pageText(s.ctx.lessons(), "vocabulary"), 700));
  // Every word at one size, as large as every label fits on one line but not below 16
  // points; a label too long for that wraps onto two lines, still inside its card.
  constexpr double kSmallest = 16;
  const double textX = pictureSize + 14, textW = w - textX - 6;
  double size = fontSize;
  for (const std::string& word : words) size = std::min(size, fittedSize(word, textW, size));
  size = std::max(size, kSmallest);
  for (int k = 0; k < count; ++k) {
    const int column = k % columns, line = k / columns;
    const double x = left + column * (w + gap), y = top + line * (h + gap);
    const std::string emoji = pictureOf(s.lesson, words[static_cast<size_t>(k)]);
    root.add().onPage(page).at(x, y).shape(card(0, 0, w, h, colour::white, colour::sky, 16));
    if (!emoji.empty())
      picture(root, "", emoji, x + 6 + pictureSize / 2, y + h / 2, pictureSize).onPage(page);
    const std::string& word = words[static_cast<size_t>(k)];
    const std::string broken = fittedSize(word, textW, size) < size ? twoLines(word) : "";
    const double boxH = broken.empty() ? size * 1.5 : twoLineHeight(size);
    Text t =
        label(broken.empty() ? word : broken, size, colour::ink, textW, boxH, Text::Align::Left);
    root.add()
        .onPage(page)
        .at(x + textX, y + (h - boxH) / 2)
        .text(broken.empty() ? t : t.multiline());
  }
}

// The conversation switch: page 1 the dialogue with `vocBtn`, page 2 the words with
// `converBtn`.
void conversation(const Section& s) {
  const auto& contributions = pageContributions(s.path());
  ModuleBuilder& m = s.ctx.module(s.path());
  SymbolBuilder& root =
      m.root(rows::kConversationRootSymbol).className("ConversationSwitch").pages(2);
  pageBackdrop(root);
  headerRibbon(root, s.heading());
  const Lessons& lessons = s.ctx.lessons();
  button(m, root, "vocBtn", pageText(lessons, "wordsButton"), 884, 716, 180, 52).onPage(1);
  button(m, root, "converBtn", pageText(lessons, "conversationButton"), 884, 716, 180, 52,
         accentLook())
      .onPage(2);
  bool vocabularyContribution = false;
  for (const auto& [order, fn] : contributions)
    if (order >= kVocabularyPageOrder) vocabularyContribution = true;

  // The dialogue keeps to the upper part of the page; the lower part is the player's.
  // The pane holds nine lines of 22 points (about 36 px each) and ends above the sound bar.
  root.add().onPage(1).at(60, 112).text(instructionText(pageText(lessons, "conversation"), 700));
  textPane(root, "", dialogueText(s), 76, 174, 700, 336, 22).onPage(1);
  vocabularyPage(s, root, 2, vocabularyContribution);
  for (const auto& [order, fn] : contributions)
    contribute(s, m, root, order < kVocabularyPageOrder ? 1 : 2, fn);
}

// A container of `Main`, the reading root or unit 10's one-page grammar.
void pagedSection(const Section& s) {
  const auto& contributions = pageContributions(s.path());
  ModuleBuilder& m = s.ctx.module(s.path());
  const bool activities = s.name == "activities";
  const std::string symbol = s.name == "reading" ? rows::kReadingRootSymbol : rows::kMainSymbol;
  const rows::ContainerRow* row = rows::containerRow(s.path(), symbol);
  if (!row) throw std::runtime_error(s.path() + ": no container row for " + symbol);

  SymbolBuilder& c = activities ? m.addSymbol(rows::kMainSymbol) : m.root(symbol);
  c.className(s.name == "reading" ? "ReadingContainer" : "Main");
  // The activities root makes its Main itself, beneath its own (no) children.
  if (activities) m.root(rows::kActivitiesRootSymbol).className("ActivitiesRoot");
  const int count = static_cast<int>(contributions.size());

  if (!row->turner) {
    // One page: the heading, then every contribution (or the lesson text) on it.
    c.pages(1);
    pageBackdrop(c);
    headerRibbon(c, s.heading());
    if (count == 0) lessonPage(s, c, 1);
    for (const auto& [order, fn] : contributions) contribute(s, m, c, 1, fn);
    return;
  }
  const bool sentencesPage = s.name == "grammar" && !hasPracticeList(s);
  const int lessonPages = count == 0 || readsOnItsOwnPage(s) || sentencesPage ? 1 : 0;
  c.pages(1 + lessonPages + count);
  pageBackdrop(c);
  headerRibbon(c, s.heading());
  titlePage(s, c, 1);
  if (lessonPages) lessonPage(s, c, 2);
  int page = 2 + lessonPages;
  for (const auto& [order, fn] : contributions) contribute(s, m, c, page++, fn);
  turnButtons(m, c);  // last, so they lie above everything a page holds
}

// Where the drag exercises of `section` start in the unit's pairs: past the items that the
// drag exercises of the sections before it take, and one pair further for each of those
// exercises, so that sections whose items add up to whole rounds of the pairs still start
// at other pairs.
template <class Row>
std::size_t itemsBefore(const std::vector<Row>& list, int unit, const std::string& section) {
  const auto& names = sectionNames();
  const auto index = [&](const std::string& n) { return std::find(names.begin(), names.end(), n); };
  std::size_t taken = 0;
  for (const Row& r : list)
    if (r.unit == unit && index(r.section) < index(section)) taken += r.numbers.size() + 1;
  return taken;
}

// Whether the keys of a drag exercise of the section depend on which pairs come first: a
// decoy exercise scores its first pairs, and some exercises judge only their first pairs.
bool keyedByFirstPairs(int unit, const std::string& section) {
  const auto here = [&](const auto& r) { return r.unit == unit && r.section == section; };
  const auto partlyJudged = [&](const auto& r) { return here(r) && r.testedPairs > 0; };
  const auto& decoys = rows::dragDecoyRows();
  const auto& slots = rows::dragSlotRows();
  const auto& late = rows::lateDragSlotRows();
  return std::any_of(decoys.begin(), decoys.end(), here) ||
         std::any_of(slots.begin(), slots.end(), partlyJudged) ||
         std::any_of(late.begin(), late.end(), partlyJudged);
}

// The lesson data a section's pages see: the unit's, with what "sections"."<section>" gives
// in its place (its own drag pairs and instruction, say). A section that keeps the unit's
// drag pairs takes them on from where the sections before it left off, so that the sections
// do not all start their drag exercises at the same pairs; one whose keys hang on the first
// pairs keeps them in the lesson's order.
nlohmann::json sectionLesson(const nlohmann::json& unitLesson, int unit,
                             const std::string& section) {
  nlohmann::json view = unitLesson;
  view.erase("sections");
  nlohmann::json own = nlohmann::json::object();
  if (const auto it = unitLesson.find("sections"); it != unitLesson.end() && it->is_object())
    own = it->value(section, nlohmann::json::object());
  const auto carryOn = [&](const char* key, std::size_t taken) {
    const bool ownPairs = own.is_object() && own.contains(key) && own.at(key).is_object() &&
                          own.at(key).contains("pairs");
    if (ownPairs || keyedByFirstPairs(unit, section) || !view.contains(key) ||
        !view.at(key).is_object())
      return;
    nlohmann::json& pairs = view.at(key)["pairs"];
    if (!pairs.is_array() || pairs.empty()) return;
    const auto shift = static_cast<std::ptrdiff_t>(taken % pairs.size());
    std::rotate(pairs.begin(), pairs.begin() + shift, pairs.end());
  };
  carryOn("drag", itemsBefore(rows::dragSlotRows(), unit, section));
  carryOn("dragLate", itemsBefore(rows::lateDragSlotRows(), unit, section));
  if (own.is_object()) view.merge_patch(own);
  return view;
}

}  // namespace

void buildSectionModules(GenContext& ctx) {
  for (int unit = 1; unit <= kUnitCount; ++unit)
    for (const std::string& name : sectionNames()) {
      const nlohmann::json lesson = sectionLesson(ctx.lessons().unit(unit), unit, name);
      const Section s{ctx, unit, name, lesson};
      if (name == "conversation")
        conversation(s);
      else
        pagedSection(s);
    }
}

}  // namespace gen
