// The choice exercises (one pick per question, marked by a highlight), the story quizzes among
// them, and the multi-pick exercises: each on a page of its own in its section or story
// module. Their parameters come from src/content/choice_rows; their texts and keys from the
// lesson data ("choice" in each unit's and story's file: per exercise its prompt, its questions'
// options or its option list, and `rightAns`; "choice" in course.json: the speaking words).
//
// Each exercise is laid out in stage coordinates and placed so that its panel point (in its own
// coordinates) brings the feedback panels to one place on the screen.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/choice_rows.h"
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
constexpr int kWidthOnlyPage = 11;  // a bar of its own height, for width-only highlights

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

// The highlight symbols: each page a translucent frame in its own colour (origin at the top
// left, like the options); Selector's page 11 a low bar that keeps its height.
void selectorSymbols(PageContext& p) {
  static const uint32_t tints[] = {colour::sun,    colour::leaf, colour::sky, colour::coral,
                                   colour::sun,    colour::leaf, colour::sea, colour::grape,
                                   colour::orange, colour::leaf, colour::sun};
  p.symbolOnce("Selector", [](SymbolBuilder& s) {
    s.pages(kSelectorPages);
    for (int page = 1; page <= kSelectorPages; ++page) {
      const uint32_t c = tints[page - 1];
      Shape frame;
      if (page == kWidthOnlyPage)
        frame.line(3, colour::orange, 1).fill(c, 0.45).roundRect(0, 0, 100, 48, 14, 14).endFill();
      else
        frame.line(4, c, 1).fill(c, 0.3).roundRect(0, 0, 100, 100, 18, 18).endFill();
      s.add().onPage(page).shape(frame);
    }
  });
  p.symbolOnce("Selector3", [](SymbolBuilder& s) {
    s.pages(kSelector3Pages);
    for (int page = 1; page <= kSelector3Pages; ++page)
      s.add().onPage(page).shape(
          Shape().noLine().fill(tints[page - 1], 0.55).roundRect(0, 0, 100, 100, 50, 50).endFill());
  });
}

// An option card: opaque white where a highlight lies on top, only an outline where the
// highlight lies beneath the options and must show through.
std::string optionSymbol(PageContext& p, const std::string& name, const std::string& text, double w,
                         double h, bool seeThrough) {
  SymbolBuilder& s = p.addSymbol(name);
  if (seeThrough)
    s.shape(Shape().line(2, colour::sea, 1).roundRect(0, 0, w, h, 16, 16));
  else
    s.shape(card(0, 0, w, h, colour::white, colour::sea, 16));
  s.add().at(0, (h - 33) / 2).text(label(text, 22, colour::ink, w, 33));
  return name;
}

// A multi-pick option: page 1 a white card, page 2 a yellow one, the word on both.
std::string toggleSymbol(PageContext& p, const std::string& name, const std::string& text, double w,
                         double h) {
  SymbolBuilder& s = p.addSymbol(name).pages(2);
  s.add().onPage(1).shape(card(0, 0, w, h, colour::white, colour::sea, 16));
  s.add().onPage(2).shape(card(0, 0, w, h, colour::sun, colour::orange, 16));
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
      label(course.value("listenHeading", std::string("Listen.")), 22, colour::grass, 280, 36));
  for (std::size_t k = 0; k < paths.size(); ++k) {
    auto known = p.gen.speeches().find(paths[k]);
    const std::string text = known != p.gen.speeches().end() ? known->second : words[k];
    p.gen.speech(paths[k], text);
    const std::string sym = "ChoiceWord" + std::to_string(k) + "_" + text;
    buttonSymbol(p.module, sym, text, 230, kWordH, quietLook());
    l.place("word" + std::to_string(k), sym, 835, kWordsTop + kWordStep * k);
  }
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
  std::vector<std::vector<std::string>> questions;
  if (p.story) {
    questions.push_back(strings(entry.value("options", nlohmann::json()), what + " options"));
  } else {
    for (const nlohmann::json& q : entry.value("questions", nlohmann::json::array()))
      questions.push_back(strings(q.value("options", nlohmann::json()), what + " options"));
  }
  if (questions.size() != row.questions)
    throw std::runtime_error(what + ": needs " + std::to_string(row.questions) + " questions");
  for (const auto& options : questions)
    if (options.size() != row.choices)
      throw std::runtime_error(what + ": every question needs " + std::to_string(row.choices) +
                               " options");
  for (const std::string& digit : rightAns)
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > static_cast<char>('0' + row.choices))
      // The message of the one failure, not a loop of concatenations.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      throw std::runtime_error(what + ": rightAns \"" + digit + "\" is no option digit");

  p.addFeedbackPanels();
  selectorSymbols(p);
  engine::Point panel = p.story ? kStoryPanel : kSectionPanel;
  if (row.speakingWords > 0) {
    // Below the last speaking word (its card and shadow), so that none is covered.
    const double wordsBottom =
        kWordsTop + kWordStep * (rows::choiceWordSounds(row).size() - 1) + kWordH / 2 + 6;
    panel.y = std::max(panel.y, wordsBottom + 8);
  }
  SymbolBuilder& ex = p.addSymbol(row.symbol).className("ChoiceExercise");
  ex.data(rows::kChoiceKeyField, jsonList(rightAns));
  Layout l{ex, {panel.x - row.goodPoint.x, panel.y - row.goodPoint.y}};
  const bool seeThrough = row.layer != rows::kTopLayer;
  const std::string prompt = entry.value("prompt", std::string());

  if (p.story) {
    // On the story's picture, to the right: the question, its options one above the other.
    // The question may need two lines in the card's width.
    l.add(560, 130).shape(card(0, 0, 340, 290, colour::white, colour::sea, 20)).mouse(false);
    l.add(570, 138).text(label(prompt, 21, colour::deepSea, 320, 60).multiline());
    for (unsigned c = 1; c <= row.choices; ++c) {
      const std::string name = "ch1" + std::to_string(c);
      l.place(name, optionSymbol(p, row.symbol + "_" + name, questions[0][c - 1], 280, 48, false),
              590, 206 + 60.0 * (c - 1));
    }
    buttons(p, l, 650, 810, 372);
    p.place(row.symbol, row.symbol).at(l.origin.x, l.origin.y);
    return;
  }

  // Layer 0 lies beneath every child: the exercise then has no card of its own.
  if (row.layer != 0)
    l.add(50, 118).shape(card(0, 0, 620, 530, colour::white, colour::sky, 20)).mouse(false);
  l.add(64, 126).text(label(prompt, 24, colour::deepSea, 600, 38, Text::Align::Left));
  const double step = std::min(58.0, 450.0 / row.questions);
  const double h = std::min(46.0, step - 6);
  const double w = row.choices == 3 ? 160 : 210;
  for (unsigned q = 1; q <= row.questions; ++q) {
    const double y = 176 + step * (q - 1);
    l.add(64, y + (h - 33) / 2)
        .text(label(std::to_string(q) + ".", 22, colour::ink, 40, 33, Text::Align::Left));
    for (unsigned c = 1; c <= row.choices; ++c) {
      const std::string name = "ch" + std::to_string(q) + std::to_string(c);
      l.place(name,
              optionSymbol(p, row.symbol + "_" + name, questions[q - 1][c - 1], w, h, seeThrough),
              110 + (w + 16) * (c - 1), y);
    }
  }
  if (row.speakingWords > 0) speakingWords(p, l, row);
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
  Layout l{ex, {kSectionPanel.x - row.panelPoint.x, kSectionPanel.y - row.panelPoint.y}};
  l.add(64, 126).text(
      label(entry.value("prompt", std::string()), 24, colour::deepSea, 600, 38, Text::Align::Left));
  const double w = 138, h = 46;
  for (unsigned k = 0; k < row.options; ++k) {
    const std::string name = "ch" + std::to_string(k);
    const unsigned column = k % 4, line = k / 4;  // four options a line
    l.place(name, toggleSymbol(p, row.symbol + "_" + name, options[k], w, h),
            70 + (w + 12) * column, 180 + 58.0 * line);
  }
  buttons(p, l, 400, 580, 680);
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
