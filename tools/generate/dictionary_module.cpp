// The dictionary module: its `container_mc` turns pages of words, each page a scroll pane
// `pic01` whose text lists the words of the course in alphabetical order with the unit that
// teaches them and a sentence that uses them.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "content/container_rows.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr int kWordsPerPage = 20;
// Rounded up from the measured height, so a text box sized by counting lines is slightly taller
// than the text it holds.
constexpr double kLineHeight = 36;  // Andika at 22 px sets its lines about 35.5 px apart

// The pane's parts, in the pane's own units.
constexpr double kWindowX = 132, kWindowY = 170, kWindowW = 720, kWindowH = 420;
// The card behind the window ends at 132 - 16 + 752 = 868, which leaves 12 units before the track.
constexpr double kTrackX = 880, kTrackW = 24, kThumbH = 90;

struct Entry {
  std::string word;
  int unit;
  std::string sentence;  // empty when no sentence of the unit uses the word
};

// The cast to unsigned char matters because std::tolower is undefined for negative values, and a
// byte of non-ASCII text can be negative where char is signed.
std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

bool isLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Whether `sentence` uses `word` as a whole word (or its plural with "s").
bool uses(const std::string& sentence, const std::string& word) {
  const std::string s = lower(sentence), w = lower(word);
  // Moving on by one character retries after a rejected hit: for "art" in "start the art", the hit
  // at 2 fails because a letter precedes it, and the hit at 10 passes.
  for (size_t at = s.find(w); at != std::string::npos; at = s.find(w, at + 1)) {
    size_t end = at + w.size();
    // The "s" is taken in before the boundary test, so "cat" matches "cats" but not "catsuit",
    // where a letter still follows.
    if (end < s.size() && s[end] == 's') ++end;
    if ((at == 0 || !isLetter(s[at - 1])) && (end == s.size() || !isLetter(s[end]))) return true;
  }
  return false;
}

// A word listed by two units gets two entries, each with its own unit and sentence. A missing
// "words" or "sentences" list counts as empty.
std::vector<Entry> entries(const Lessons& lessons) {
  std::vector<Entry> out;
  for (int unit = 1; unit <= kUnitCount; ++unit) {
    const nlohmann::json& lesson = lessons.unit(unit);
    for (const nlohmann::json& w : lesson.value("words", nlohmann::json::array())) {
      Entry e{w.get<std::string>(), unit, ""};
      // The first sentence in lesson order that uses the word wins.
      for (const nlohmann::json& s : lesson.value("sentences", nlohmann::json::array()))
        if (uses(s.get<std::string>(), e.word)) {
          e.sentence = s.get<std::string>();
          break;
        }
      out.push_back(e);
    }
  }
  // Case is ignored. Stability matters for repeated words: entries were gathered by ascending
  // unit, and equal words keep that order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Entry& a, const Entry& b) { return lower(a.word) < lower(b.word); });
  return out;
}

// A scroll pane symbol holding `lines` of text.
SymbolBuilder& paneSymbol(ModuleBuilder& m, const std::string& name,
                          const std::vector<std::string>& lines) {
  SymbolBuilder& pane = m.addSymbol(name).className("ScrollPane");
  pane.add().shape(
      card(kWindowX - 16, kWindowY - 16, kWindowW + 32, kWindowH + 32, colour::white, colour::sky));
  std::string text;
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  // The box is never shorter than the window. Eleven lines give 36 * 11 + 24 = 420, exactly the
  // window's height; forty lines, a full page with sentences, give 1464.
  const double textH = std::max(kWindowH, kLineHeight * static_cast<double>(lines.size()) + 24);
  pane.add("theText")
      .at(kWindowX, kWindowY)
      .text(Text(text)
                .font(kFont)
                .size(22)
                .colour(colour::ink)
                .box(kWindowW, textH)
                .multiline()
                .selectable(false));
  pane.add("showArea")
      .at(kWindowX, kWindowY)
      .shape(Shape().noLine().fill(colour::white, 1).rect(0, 0, kWindowW, kWindowH).endFill());
  pane.add("scrollBar")
      .at(kTrackX, kWindowY)
      .shape(Shape()
                 .noLine()
                 .fill(colour::mist, 1)
                 .roundRect(0, 0, kTrackW, kWindowH, 12, 12)
                 .endFill());
  // The button starts at the top of the track; at 90 tall it has 330 units left below it.
  pane.add("scrollBtn")
      .at(kTrackX, kWindowY)
      .shape(Shape()
                 .line(2, colour::deepSea, 1)
                 .fill(colour::sea, 1)
                 .roundRect(0, 0, kTrackW, kThumbH, 12, 12)
                 .endFill());
  return pane;
}

}  // namespace

void buildDictionaryModule(GenContext& ctx) {
  const Lessons& lessons = ctx.lessons();
  const auto& contributions = pageContributions(dictionaryPath());
  const std::vector<Entry> all = entries(lessons);
  // Rounds up, so 41 words need (41 + 19) / 20 = 3 pages. Two is the minimum, even when that
  // leaves panes without text.
  const int wordPages =
      std::max(2, static_cast<int>((all.size() + kWordsPerPage - 1) / kWordsPerPage));

  ModuleBuilder& m = ctx.module(dictionaryPath());
  SymbolBuilder& c = m.addSymbol(rows::kDictionaryContainerSymbol)
                         .className("DictionaryContainer")
                         .pages(wordPages + static_cast<int>(contributions.size()));
  m.root(rows::kDictionaryRootSymbol)
      .place(rows::kDictionaryContainerSymbol, rows::kDictionaryContainerSymbol);
  pageBackdrop(c);
  headerRibbon(c, lessons.course.value("dictionaryTitle", std::string("Dictionary")));
  c.add().at(60, 112).text(
      label(pageText(lessons, "dictionary"), 22, colour::grass, 800, 34, Text::Align::Left));

  for (int page = 1; page <= wordPages; ++page) {
    std::vector<std::string> lines;
    // Page 3 starts at index 40. When a page starts past the last word, as page 2 does with 15
    // words, the loop below doesn't run and the pane stays empty.
    const size_t first = static_cast<size_t>(page - 1) * kWordsPerPage;
    for (size_t i = first; i < std::min(all.size(), first + kWordsPerPage); ++i) {
      lines.push_back(all[i].word + "   (Unit " + std::to_string(all[i].unit) + ")");
      if (!all[i].sentence.empty()) lines.push_back("      " + all[i].sentence);
    }
    // The symbol's name differs by page because each pane has its own text, while the placed
    // instance is called pic01 on every page.
    const std::string symbol = "WordPane" + std::to_string(page);
    paneSymbol(m, symbol, lines);
    c.place("pic01", symbol).onPage(page);
  }
  // Contributed pages follow the word pages; their number is already in the container's page
  // count, so both must change together.
  int page = wordPages + 1;
  for (const auto& [order, fn] : contributions) {
    PageContext p{ctx, m, c, page++, 0, "", 0, lessons.course};
    fn(p);
  }
  turnButtons(m, c);
}

}  // namespace gen
