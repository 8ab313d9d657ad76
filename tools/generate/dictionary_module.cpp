// The dictionary module: its `container_mc` turns pages of words, each page a scroll pane
// `pic01` that lists words of the course in alphabetical order, each beside its picture, with
// the unit that teaches it and a sentence that uses it. The pane's `theText` is a clip of
// entry rows (picture, word, sentence), so the pictures scroll with their words. A word whose
// lesson gives it no picture is left out: every entry shows what it means.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "content/container_rows.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr int kWordsPerPage = 12;
constexpr double kRowHeight = 78;  // a 60 px picture with room around it
constexpr double kPictureSize = 60;
constexpr double kWordX = 96;  // where the word and its sentence start, right of the picture

// The pane's parts, in the pane's own units.
constexpr double kWindowX = 132, kWindowY = 170, kWindowW = 720, kWindowH = 420;
// The card behind the window ends at 132 - 16 + 752 = 868, which leaves 12 units before the track.
constexpr double kTrackX = 880, kTrackW = 24, kThumbH = 90;

struct Entry {
  std::string word;
  int unit;
  std::string sentence;  // empty when no sentence of the unit uses the word
  std::string picture;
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

// The sentences of a reading text, each with its closing mark.
std::vector<std::string> sentencesOf(const std::string& text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    if (current.empty() && c == ' ') continue;
    current += c;
    if (c == '.' || c == '!' || c == '?') {
      out.push_back(current);
      current.clear();
    }
  }
  return out;
}

// The sentence the dictionary shows with `word`: the first of the unit's own sentences that
// uses it, else the shortest sentence of its reading that does (short enough for one line of
// the entry), else the shortest such line of its dialogue, else none. The reading comes
// before the dialogue because a dialogue line is often a reply that means little on its own
// ("A banana or a piece of cake.").
std::string exampleOf(const nlohmann::json& lesson, const std::string& word) {
  constexpr size_t kLongest = 64;
  for (const nlohmann::json& s : lesson.value("sentences", nlohmann::json::array()))
    if (s.is_string() && uses(s.get<std::string>(), word)) return s.get<std::string>();
  const auto shortestUsing = [&](const std::vector<std::string>& lines) {
    std::string best;
    for (const std::string& s : lines)
      if (uses(s, word) && s.size() <= kLongest && (best.empty() || s.size() < best.size()))
        best = s;
    return best;
  };
  const nlohmann::json reading = lesson.value("reading", nlohmann::json::object());
  if (reading.is_object() && reading.value("text", nlohmann::json()).is_string())
    if (std::string s = shortestUsing(sentencesOf(reading.at("text").get<std::string>()));
        !s.empty())
      return s;
  std::vector<std::string> lines;
  for (const nlohmann::json& d : lesson.value("dialogue", nlohmann::json::array()))
    if (d.is_object() && d.value("line", nlohmann::json()).is_string())
      lines.push_back(d.at("line").get<std::string>());
  return shortestUsing(lines);
}

std::vector<Entry> entries(const Lessons& lessons) {
  std::vector<Entry> out;
  for (int unit = 1; unit <= kUnitCount; ++unit) {
    const nlohmann::json& lesson = lessons.unit(unit);
    for (const nlohmann::json& w : lesson.value("words", nlohmann::json::array())) {
      Entry e{w.get<std::string>(), unit, "", ""};
      e.picture = pictureOf(lesson, e.word);
      if (e.picture.empty()) continue;
      e.sentence = exampleOf(lesson, e.word);
      out.push_back(e);
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Entry& a, const Entry& b) { return lower(a.word) < lower(b.word); });
  return out;
}

// The scrolling content of a page: one row per entry, named entry0.., each a picture with its
// word, the word's unit and, below, the sentence.
SymbolBuilder& listSymbol(ModuleBuilder& m, const std::string& name,
                          const std::vector<Entry>& page) {
  SymbolBuilder& list = m.addSymbol(name);
  const double height = std::max(kWindowH, kRowHeight * static_cast<double>(page.size()) + 12);
  // A white ground as tall as the rows, so the clip measures the whole list.
  list.shape(Shape().noLine().fill(colour::white, 1).rect(0, 0, kWindowW, height).endFill());
  for (size_t i = 0; i < page.size(); ++i) {
    const Entry& e = page[i];
    const std::string row = name + "Entry" + std::to_string(i);
    SymbolBuilder& r = m.addSymbol(row);
    picture(r, "", e.picture, 8 + kPictureSize / 2, kRowHeight / 2, kPictureSize);
    const double wordY = e.sentence.empty() ? 20 : 6;
    r.add().at(kWordX, wordY).text(label(e.word, 26, colour::deepSea, 300, 38, Text::Align::Left));
    r.add()
        .at(kWordX + 310, wordY + 6)
        .text(
            label("Unit " + std::to_string(e.unit), 18, colour::grass, 200, 28, Text::Align::Left));
    if (!e.sentence.empty())
      r.add()
          .at(kWordX, 42)
          .text(Text(e.sentence)
                    .font(kFont)
                    .size(20)
                    .colour(colour::ink)
                    .box(kWindowW - kWordX - 16, 30)
                    .selectable(false));
    list.place("entry" + std::to_string(i), row).at(0, 6 + kRowHeight * static_cast<double>(i));
  }
  return list;
}

// A scroll pane symbol whose `theText` is the list of `page`.
SymbolBuilder& paneSymbol(ModuleBuilder& m, const std::string& name,
                          const std::vector<Entry>& page) {
  SymbolBuilder& pane = m.addSymbol(name).className("ScrollPane");
  pane.add().shape(
      card(kWindowX - 16, kWindowY - 16, kWindowW + 32, kWindowH + 32, colour::white, colour::sky));
  pane.place("theText", listSymbol(m, name + "List", page).name()).at(kWindowX, kWindowY);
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
  const int wordPages =
      std::max(2, static_cast<int>((all.size() + kWordsPerPage - 1) / kWordsPerPage));

  ModuleBuilder& m = ctx.module(dictionaryPath());
  SymbolBuilder& c = m.addSymbol(rows::kDictionaryContainerSymbol)
                         .className("DictionaryContainer")
                         .pages(wordPages + static_cast<int>(contributions.size()));
  m.root(rows::kDictionaryRootSymbol)
      .place(rows::kDictionaryContainerSymbol, rows::kDictionaryContainerSymbol);
  pageBackdrop(c);
  // The strip above names the dictionary; its ribbon says what it holds.
  headerRibbon(c, lessons.course.value("dictionaryHeading", std::string("Words from A to Z")));
  c.add().at(60, 112).text(instructionText(pageText(lessons, "dictionary"), 800));

  for (int page = 1; page <= wordPages; ++page) {
    const size_t first = std::min(all.size(), static_cast<size_t>(page - 1) * kWordsPerPage);
    const size_t last = std::min(all.size(), first + kWordsPerPage);
    const std::vector<Entry> entriesOfPage(all.begin() + static_cast<std::ptrdiff_t>(first),
                                           all.begin() + static_cast<std::ptrdiff_t>(last));
    const std::string symbol = "WordPane" + std::to_string(page);
    paneSymbol(m, symbol, entriesOfPage);
    c.place("pic01", symbol).onPage(page);
  }
  int page = wordPages + 1;
  for (const auto& [order, fn] : contributions) {
    PageContext p{ctx, m, c, page++, 0, "", 0, lessons.course};
    fn(p);
  }
  turnButtons(m, c);
}

}  // namespace gen
