// The choice exercises (one pick per question, marked by a highlight), the story quizzes among
// them, and the multi-pick exercises: each on a page of its own in its section or story
// module. Their parameters come from src/content/choice_rows; their texts and keys from the
// lesson data ("choice" in each unit's and story's file: per exercise its prompt, its questions'
// options or its option list, and `rightAns`; "choice" in course.json: the speaking words).
//
// Each exercise is laid out in stage coordinates and placed so that its panel point (in its own
// coordinates) brings the feedback panels to one place on the screen.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/choice_rows.h"
#include "lessons.h"
#include "placement.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

// Page orders of this family within its modules.
constexpr int kChoiceOrder = 300;
constexpr int kMultiPickOrder = 360;

// Where the panels' top left lands on the screen.
constexpr engine::Point kSectionPanel{668, 330};
constexpr engine::Point kStoryPanel{190, 140};
// The speaking words: a column on the right, the panels below them.
constexpr double kWordsTop = 182, kWordStep = 48, kWordH = 42;

constexpr int kSelectorPages = 11;
constexpr int kSelector3Pages = 6;

// An exercise symbol whose children are given in stage coordinates.
struct Layout {
  SymbolBuilder& symbol;
  engine::Point origin;  // where the exercise stands on its page
  PlacementBuilder& place(const std::string& name, const std::string& sym, double x, double y) {
    return symbol.place(name, sym).at(x - origin.x, y - origin.y);
  }
  PlacementBuilder& add(double x, double y, const std::string& name = "") {
    return symbol.add(name).at(x - origin.x, y - origin.y);
  }
};

std::string where(const PageContext& p) {
  return p.story ? "story" + std::to_string(p.story) + ".json"
                 : "unit" + std::to_string(p.unit) + ".json";
}

const nlohmann::json& lessonEntry(const PageContext& p, const std::string& key) {
  if (!p.lesson.contains("choice") || !p.lesson.at("choice").is_object() ||
      !p.lesson.at("choice").contains(key))
    throw std::runtime_error(where(p) + ": \"choice\" has no \"" + key + "\"");
  return p.lesson.at("choice").at(key);
}

std::vector<std::string> strings(const nlohmann::json& list, const std::string& what) {
  if (!list.is_array()) throw std::runtime_error(what + " must be a list of texts");
  std::vector<std::string> out;
  for (const nlohmann::json& s : list) {
    if (!s.is_string()) throw std::runtime_error(what + " must be a list of texts");
    out.push_back(s.get<std::string>());
  }
  return out;
}

Json jsonList(const std::vector<std::string>& texts) {
  Json list = Json::array();
  for (const std::string& t : texts) list.push_back(t);
  return list;
}

// An exercise's option cards: their size, and whether the highlight lies beneath them (then
// they are outlines the highlight shows through) or on top of them (then they are white).
struct OptionLook {
  double w, h;
  bool seeThrough;
};

// Where a question row's options start: after its number, and after its picture when it has
// one. A question to answer stands on a line of its own above its options.
constexpr double kNumberX = 64, kOptionsX = 110, kPictureLead = 56, kQuestionLine = 36;
constexpr double kOptionsRight = 656;  // clear of the panels' corner of the screen

// A page with nothing beside its questions (no speaking words) uses the page's width: a card
// across the page, the questions centred on it in one column, or in two when one column would
// reach too low, and the panels centred below the last row, above the Check and Again buttons.
constexpr double kWideLeft = 64, kWideRight = 960, kColumnGap = 24;
constexpr double kButtonsTop = 680 - 25 - 1.5;
// Whole pixels, as every other panel point of the course.
constexpr double kWidePanelX = 340;
constexpr double kLowestRows = kButtonsTop - kPanelGap - kPanelBoundsH - kPanelGap;

struct Question {
  std::string text, picture;  // a question before the options, or a picture to name
  std::vector<std::string> options;
};

double optionsLeft(const std::vector<Question>& questions) {
  const bool pictured = std::any_of(questions.begin(), questions.end(),
                                    [](const Question& q) { return !q.picture.empty(); });
  return kOptionsX + (pictured ? kPictureLead : 0);
}

bool asks(const std::vector<Question>& questions) {
  return std::any_of(questions.begin(), questions.end(),
                     [](const Question& q) { return !q.text.empty(); });
}

// The rows of a section's exercise: their step, and how far below a row's top its options
// start (below the question line, when the questions have one).
struct Rows {
  double step, optionsTop;
};
Rows questionRows(unsigned count, bool asked) {
  const double most = 450.0 / count;
  return asked ? Rows{std::min(80.0, most), kQuestionLine} : Rows{std::min(58.0, most), 0};
}

constexpr double kRowsTop = 176;

// A wide page's rows: the questions a column holds (all in one column, or half in each of two),
// their rows' step (no lower than the panels beneath them allow) and each column's width.
struct WideRows {
  unsigned perColumn;
  Rows rows;
  double columnW;
};
WideRows wideRows(unsigned count, bool asked) {
  const auto fits = [](unsigned n, Rows r) { return kRowsTop + r.step * n <= kLowestRows; };
  const Rows one = questionRows(count, asked);
  if (fits(count, one) || count < 2) return {count, one, kWideRight - kWideLeft};
  const unsigned per = (count + 1) / 2;
  Rows two = questionRows(per, asked);
  if (!fits(per, two)) two.step = (kLowestRows - kRowsTop) / per;
  return {per, two, (kWideRight - kWideLeft - kColumnGap) / 2};
}

// The option width of a wide page's rows: as wide as the column leaves room for, up to a cap
// that keeps a row of options readable as one row.
double wideOptionW(const WideRows& w, unsigned choices, double lead) {
  const double cap = choices == 3 ? 220 : 280;
  const double room = w.columnW - (kOptionsX - kNumberX) - lead - 16.0 * (choices - 1);
  return std::floor(std::min(cap, room / choices));
}

// The questions of a section's exercise: each its options, and a "question" to answer or the
// word whose "picture" the options name.
std::vector<Question> sectionQuestions(const nlohmann::json& entry, const std::string& what) {
  std::vector<Question> out;
  for (const nlohmann::json& q : entry.value("questions", nlohmann::json::array()))
    out.push_back({q.value("question", std::string()), q.value("picture", std::string()),
                   strings(q.value("options", nlohmann::json()), what + " options")});
  return out;
}

// The option size that a row's own questions leave room for.
OptionLook naturalLook(const rows::ChoiceRow& row, const nlohmann::json& lesson,
                       const std::string& section) {
  const bool seeThrough = row.layer != rows::kTopLayer;
  if (section.empty()) return {280, 48, seeThrough};  // a story quiz
  const double cap = row.choices == 3 ? 160 : 210;
  std::vector<Question> questions;
  const nlohmann::json choice = lesson.value("choice", nlohmann::json::object());
  const std::string key = section + "/" + row.symbol;
  if (choice.contains(key)) questions = sectionQuestions(choice.at(key), key);
  if (row.speakingWords == 0) {
    const WideRows w = wideRows(row.questions, asks(questions));
    const double lead = optionsLeft(questions) - kOptionsX;
    return {wideOptionW(w, row.choices, lead), std::min(46.0, w.rows.step - 6 - w.rows.optionsTop),
            seeThrough};
  }
  const Rows r = questionRows(row.questions, asks(questions));
  const double h = std::min(46.0, r.step - 6 - r.optionsTop);
  const double left = optionsLeft(questions);
  const double fit = (kOptionsRight - left - 16.0 * (row.choices - 1)) / row.choices;
  return {std::floor(std::min(cap, fit)), h, seeThrough};
}

std::string sectionOf(const std::string& modulePath) {
  const std::size_t slash = modulePath.rfind('/');
  return modulePath.rfind("contents/mainScenes/units/", 0) == 0 ? modulePath.substr(slash + 1) : "";
}

// A highlight is drawn at the size of the options it marks, so that it keeps scale 1 when the
// exercise sizes it to the picked option. Exercises of one module whose highlights share a
// page share the smallest of their sizes.
OptionLook optionLook(const rows::ChoiceRow& row, const nlohmann::json& lesson) {
  OptionLook look = naturalLook(row, lesson, sectionOf(row.modulePath));
  for (const rows::ChoiceRow& other : rows::choiceRows())
    if (other.modulePath == row.modulePath && other.selector == row.selector &&
        other.selectorPage == row.selectorPage) {
      const OptionLook o = naturalLook(other, lesson, sectionOf(other.modulePath));
      look.w = std::min(look.w, o.w);
      look.h = std::min(look.h, o.h);
    }
  return look;
}

// The look of a picked option, the same in every exercise: a pale blue card inside a thick
// dark blue ring, neither green nor red, so that a pick does not read as right or wrong.
// Beneath an outline option the fill is solid; over a white card it is thin enough for the
// word to show through.
constexpr double kPickRing = 5, kPickFillOver = 0.2;
Shape highlightShape(const OptionLook& o) {
  Shape s;
  if (o.seeThrough) {
    // The option's outline (2 wide) reaches 1 past its bounds on every side.
    s.line(kPickRing, colour::deepSea, 1)
        .fill(colour::sky, 1)
        .roundRect(-1, -1, o.w + 2, o.h + 2, 17, 17)
        .endFill();
    return s;
  }
  // The card's bounds: its outline (1.5 each side) and its shadow (3 right, 5 down).
  s.noLine().fill(colour::sky, 0).rect(0, 0, o.w + 3, o.h + 5).endFill();
  s.line(kPickRing, colour::deepSea, 1)
      .fill(colour::sky, kPickFillOver)
      .roundRect(0, 0, o.w, o.h, 16, 16)
      .endFill();
  return s;
}

// The highlight symbols, a page per look: each page used by an exercise of the module is
// drawn at that exercise's option size; the others at a plain size.
void selectorSymbols(PageContext& p) {
  const auto build = [&p](SymbolBuilder& s, const std::string& selector, int pages) {
    s.pages(pages);
    for (int page = 1; page <= pages; ++page) {
      OptionLook look{100, 48, false};
      for (const rows::ChoiceRow& row : rows::choiceRows())
        if (row.modulePath == p.module.path() && row.selector == selector &&
            row.selectorPage == page)
          look = optionLook(row, p.lesson);
      s.add().onPage(page).shape(highlightShape(look));
    }
  };
  p.symbolOnce("Selector", [&](SymbolBuilder& s) { build(s, "Selector", kSelectorPages); });
  p.symbolOnce("Selector3", [&](SymbolBuilder& s) { build(s, "Selector3", kSelector3Pages); });
}

// An option card: opaque white where a highlight lies on top, only an outline where the
// highlight lies beneath the options and must show through.
std::string optionSymbol(PageContext& p, const std::string& name, const std::string& text, double w,
                         double h, bool seeThrough, double size) {
  SymbolBuilder& s = p.addSymbol(name);
  if (seeThrough)
    s.shape(Shape().line(2, colour::sea, 1).roundRect(0, 0, w, h, 16, 16));
  else
    s.shape(card(0, 0, w, h, colour::white, colour::sea, 16));
  s.add().at(0, (h - 33) / 2).text(label(text, size, colour::ink, w, 33));
  return name;
}

// The size at which every option of an exercise fits its card: all its options alike.
double optionsSize(const std::vector<Question>& questions, double w) {
  double size = 22;
  for (const Question& q : questions)
    for (const std::string& o : q.options) size = std::min(size, fittedSize(o, w, 22));
  return size;
}

// A multi-pick option: page 1 a white card, page 2 the picked look of every choice exercise,
// the word on both.
std::string toggleSymbol(PageContext& p, const std::string& name, const std::string& text, double w,
                         double h) {
  SymbolBuilder& s = p.addSymbol(name).pages(2);
  s.add().onPage(1).shape(card(0, 0, w, h, colour::white, colour::sea, 16));
  s.add().onPage(2).shape(card(0, 0, w, h, colour::white, colour::sea, 16));
  s.add().onPage(2).shape(highlightShape({w, h, false}));
  s.add().at(0, (h - 33) / 2).text(label(text, 22, colour::ink, w, 33));
  return name;
}

void buttons(PageContext& p, Layout& l, double checkX, double againX, double y) {
  const double ox = l.origin.x, oy = l.origin.y;
  button(p.module, l.symbol, "checkBtn", "Check", checkX - ox, y - oy, 150, 50, accentLook());
  button(p.module, l.symbol, "againBtn", "Again", againX - ox, y - oy, 150, 50, accentLook());
}

// The speaking words word0..: their texts are the recordings' texts, shared by every exercise
// that names the same files.
void speakingWords(PageContext& p, Layout& l, const rows::ChoiceRow& row) {
  const nlohmann::json& course = p.gen.lessons().course.value("choice", nlohmann::json::object());
  const auto words = strings(course.value("activityWords", nlohmann::json()),
                             "course.json: \"choice\" \"activityWords\"");
  const auto paths = rows::choiceWordSounds(row);
  if (words.size() < paths.size())
    throw std::runtime_error("course.json: \"choice\" \"activityWords\" needs " +
                             std::to_string(paths.size()) + " words");
  l.add(700, 124).text(
      label(course.value("listenHeading", std::string("Listen.")), 22, colour::deepSea, 280, 36));
  constexpr double kWordW = 230;
  std::vector<std::string> texts;
  Look look = quietLook();  // every word of the column at one size
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const std::string known = p.gen.spokenText(paths[k]);
    texts.push_back(known.empty() ? words[k] : known);
    look.fontSize = std::min(look.fontSize, fittedSize(texts.back(), kWordW, look.fontSize));
  }
  for (std::size_t k = 0; k < paths.size(); ++k) {
    p.gen.speech(paths[k], texts[k]);
    const std::string sym = "ChoiceWord" + std::to_string(k) + "_" + texts[k] + "_" +
                            std::to_string(static_cast<int>(look.fontSize));
    buttonSymbol(p.module, sym, texts[k], kWordW, kWordH, look);
    l.place("word" + std::to_string(k), sym, 835, kWordsTop + kWordStep * k);
  }
}

// The picture of a question's word; throws naming `what` when the lesson has none.
std::string pictured(const PageContext& p, const std::string& word, const std::string& what) {
  std::string emoji = pictureOf(p.lesson, word);
  if (emoji.empty()) throw std::runtime_error(what + ": no picture of \"" + word + "\"");
  return emoji;
}

// The white card behind a section exercise's questions: beside the speaking words, or across
// the page.
void questionsCard(PageContext& p, bool wide) {
  const double w = wide ? kStageWidth - 2 * 50 : 620;
  p.add().at(50, 118).shape(card(0, 0, w, 530, colour::white, colour::sky, 20)).mouse(false);
}

void choicePage(PageContext& p, const rows::ChoiceRow& row) {
  const std::string key = p.story ? row.symbol : p.section + "/" + row.symbol;
  const nlohmann::json& entry = lessonEntry(p, key);
  const std::string what = where(p) + " \"choice\" \"" + key + "\"";
  const auto rightAns = strings(entry.value("rightAns", nlohmann::json()), what + " rightAns");
  if (rightAns.size() != row.keyLength)
    throw std::runtime_error(what + ": rightAns needs " + std::to_string(row.keyLength) +
                             " entries");
  // A story quiz holds its one question's options directly.
  const std::vector<Question> questions =
      p.story ? std::vector<Question>{{"", "",
                                       strings(entry.value("options", nlohmann::json()),
                                               what + " options")}}
              : sectionQuestions(entry, what);
  if (questions.size() != row.questions)
    throw std::runtime_error(what + ": needs " + std::to_string(row.questions) + " questions");
  for (const Question& q : questions)
    if (q.options.size() != row.choices)
      throw std::runtime_error(what + ": every question needs " + std::to_string(row.choices) +
                               " options");
  for (const std::string& digit : rightAns)
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > static_cast<char>('0' + row.choices))
      // The message of the one failure, not a loop of concatenations.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      throw std::runtime_error(what + ": rightAns \"" + digit + "\" is no option digit");

  // The right option of each question moves to where a balanced key without a pattern puts
  // it; the other options keep their order around it. Entries past the questions stay.
  std::vector<Question> shown = questions;
  std::vector<std::string> shownKey = rightAns;
  const std::vector<int> places = placement::choiceKey(
      row.questions, static_cast<int>(row.choices), placement::seedOf(row.modulePath, row.symbol));
  for (std::size_t q = 0; q < shown.size(); ++q) {
    std::vector<std::string>& options = shown[q].options;
    const auto answer = static_cast<std::ptrdiff_t>(rightAns[q][0] - '1');
    const std::string right = options[static_cast<std::size_t>(answer)];
    options.erase(options.begin() + answer);
    options.insert(options.begin() + (places[q] - 1), right);
    shownKey[q] = std::to_string(places[q]);
  }

  p.addFeedbackPanels();
  selectorSymbols(p);
  const bool wide = !p.story && row.speakingWords == 0;
  const WideRows wideAt = wideRows(row.questions, asks(questions));
  engine::Point panel = p.story ? kStoryPanel : kSectionPanel;
  if (wide)
    panel = {kWidePanelX, std::ceil(kRowsTop + wideAt.rows.step * wideAt.perColumn + kPanelGap)};
  if (row.speakingWords > 0) {
    // Below the last speaking word (its card and shadow), so that none is covered.
    const double wordsBottom =
        kWordsTop + kWordStep * (rows::choiceWordSounds(row).size() - 1) + kWordH / 2 + 6;
    panel.y = std::max(panel.y, wordsBottom + 8);
  }
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("ChoiceExercise");
  ex.data(rows::kChoiceKeyField, jsonList(shownKey));
  Layout l{ex, {panel.x - row.goodPoint.x, panel.y - row.goodPoint.y}};
  const OptionLook look = optionLook(row, p.lesson);
  const std::string prompt = entry.value("prompt", std::string());

  if (p.story) {
    // On the story's picture, to the right: the question (up to two lines of 20 points, about
    // 58 high, in a box with room for the second line's descenders), a gap, then its options one
    // above the other.
    l.add(560, 130).shape(card(0, 0, 340, 300, colour::white, colour::sea, 20)).mouse(false);
    l.add(570, 140).text(label(prompt, 20, colour::deepSea, 320, 66).multiline());
    for (unsigned c = 1; c <= row.choices; ++c) {
      const std::string name = "ch1" + std::to_string(c);
      l.place(name,
              optionSymbol(p, row.symbol + "_" + name, shown[0].options[c - 1], look.w, look.h,
                           false, optionsSize(shown, look.w)),
              590, 222 + 60.0 * (c - 1));
    }
    buttons(p, l, 650, 810, 386);
    p.place(row.symbol, row.symbol).at(l.origin.x, l.origin.y);
    return;
  }

  // The white card lies on the page beneath the exercise, so that every choice page has one,
  // whatever layer the exercise's highlights take among its own children.
  questionsCard(p, wide);
  l.add(64, 126).text(
      label(prompt, 24, colour::deepSea, wide ? kWideRight - 64 : 600, 38, Text::Align::Left));
  const Rows r = wide ? wideAt.rows : questionRows(row.questions, asks(questions));
  const unsigned perColumn = wide ? wideAt.perColumn : row.questions;
  // A row's parts from its number's x: the number, the picture, the options after them.
  const double lead = optionsLeft(questions) - kNumberX;
  const double blockW = lead + look.w * row.choices + 16.0 * (row.choices - 1);
  for (unsigned q = 1; q <= row.questions; ++q) {
    const unsigned column = (q - 1) / perColumn, line = (q - 1) % perColumn;
    const double columnLeft = kWideLeft + (wideAt.columnW + kColumnGap) * column;
    const double numberX =
        wide ? std::floor(std::max(columnLeft, columnLeft + (wideAt.columnW - blockW) / 2))
             : kNumberX;
    const double columnRight = wide ? columnLeft + wideAt.columnW : kNumberX + 586;
    const double top = kRowsTop + r.step * line, y = top + r.optionsTop;
    const double textX = numberX + (kOptionsX - kNumberX);
    const Question& question = shown[q - 1];
    l.add(numberX, question.text.empty() ? y + (look.h - 33) / 2 : top - 2)
        .text(label(std::to_string(q) + ".", 22, colour::ink, 40, 33, Text::Align::Left));
    if (!question.picture.empty())
      picture(l.symbol, "", pictured(p, question.picture, what),
              textX + kPictureLead / 2 - 4 - l.origin.x, y + look.h / 2 - l.origin.y, look.h);
    if (!question.text.empty())
      l.add(textX, top - 2)
          .text(label(question.text, 21, colour::ink, columnRight - textX, 32, Text::Align::Left));
    for (unsigned c = 1; c <= row.choices; ++c) {
      const std::string name = "ch" + std::to_string(q) + std::to_string(c);
      l.place(name,
              optionSymbol(p, row.symbol + "_" + name, question.options[c - 1], look.w, look.h,
                           look.seeThrough, optionsSize(shown, look.w)),
              numberX + lead + (look.w + 16) * (c - 1), y);
    }
  }
  if (row.speakingWords > 0) speakingWords(p, l, row);
  if (wide)
    buttons(p, l, kStageWidth / 2 - 85, kStageWidth / 2 + 85, 680);
  else
    buttons(p, l, 400, 580, 680);
  p.place(row.symbol, row.symbol).at(l.origin.x, l.origin.y);
}

void multiPickPage(PageContext& p, const rows::MultiPickRow& row) {
  const std::string key = p.section + "/" + row.symbol;
  const nlohmann::json& entry = lessonEntry(p, key);
  const std::string what = where(p) + " \"choice\" \"" + key + "\"";
  const auto options = strings(entry.value("options", nlohmann::json()), what + " options");
  const auto rightAns = strings(entry.value("rightAns", nlohmann::json()), what + " rightAns");
  if (options.size() != row.options)
    throw std::runtime_error(what + ": needs " + std::to_string(row.options) + " options");
  if (rightAns.size() != row.keyLength)
    throw std::runtime_error(what + ": rightAns needs " + std::to_string(row.keyLength) + " names");

  p.addFeedbackPanels();
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("MultiPickExercise");
  ex.data(rows::kChoiceKeyField, jsonList(rightAns));
  // Across the page: four options a line for a few, six for many, centred, the panels centred
  // below the last line. Their edges fall on multiples of 4, whole pixels at the window's usual
  // scales.
  const double w = 138, h = 48, stepX = w + 12, stepY = 60, top = 180;
  const unsigned perLine = row.options > 8 ? 6 : 4;
  const unsigned lines = (row.options + perLine - 1) / perLine;
  const double left = (kStageWidth - (stepX * perLine - 12)) / 2;
  const engine::Point panel{kWidePanelX, top + stepY * lines + kPanelGap};
  Layout l{ex, {panel.x - row.panelPoint.x, panel.y - row.panelPoint.y}};
  questionsCard(p, true);
  l.add(64, 126).text(label(entry.value("prompt", std::string()), 24, colour::deepSea,
                            kWideRight - 64, 38, Text::Align::Left));
  for (unsigned k = 0; k < row.options; ++k) {
    const std::string name = "ch" + std::to_string(k);
    const unsigned column = k % perLine, line = k / perLine;
    l.place(name, toggleSymbol(p, row.symbol + "_" + name, options[k], w, h), left + stepX * column,
            top + stepY * line);
  }
  buttons(p, l, kStageWidth / 2 - 85, kStageWidth / 2 + 85, 680);
  p.place(row.symbol, row.symbol).at(l.origin.x, l.origin.y);
}

// "contents/mainScenes/units/unit<u>/<section>" -> u and section; a story path -> its number.
struct ModuleOf {
  int unit = 0;
  std::string section;
  int story = 0;
};

ModuleOf moduleOf(const std::string& path) {
  const std::string unitPrefix = "contents/mainScenes/units/unit";
  const std::string storyPrefix = "contents/mainScenes/story/story";
  ModuleOf m;
  if (path.rfind(storyPrefix, 0) == 0) {
    m.story = std::stoi(path.substr(storyPrefix.size()));
  } else if (path.rfind(unitPrefix, 0) == 0) {
    const std::size_t slash = path.find('/', unitPrefix.size());
    m.unit = std::stoi(path.substr(unitPrefix.size(), slash - unitPrefix.size()));
    m.section = path.substr(slash + 1);
  }
  return m;
}

bool registerPage(const std::string& modulePath, int order, PageContribution fn) {
  const ModuleOf m = moduleOf(modulePath);
  return m.story ? registerStoryPage(m.story, order, std::move(fn))
                 : registerSectionPage(m.unit, m.section, order, std::move(fn));
}

const bool choicePagesRegistered = [] {
  int k = 0;
  for (const rows::ChoiceRow& row : rows::choiceRows())
    registerPage(row.modulePath, kChoiceOrder + k++,
                 [&row](PageContext& p) { choicePage(p, row); });
  k = 0;
  for (const rows::MultiPickRow& row : rows::multiPickRows())
    registerPage(row.modulePath, kMultiPickOrder + k++,
                 [&row](PageContext& p) { multiPickPage(p, row); });
  return true;
}();

}  // namespace
}  // namespace gen
