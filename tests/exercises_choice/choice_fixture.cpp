/*
 * Writes the JSON text of a small module around one row of the exercise tables, mounts it and
 * gives the tests lookups and mouse actions on it. The constructor finds the row by module path
 * and symbol, has choiceModule or multiPickModule write the text, and keeps the mounted page in
 * root_. Both writers share moduleText, which adds the buttons, the key and the page, and then
 * fill in the exercise's class. Lookups start again from root_ through ex() on each call, so they
 * show the clips held at that moment.
 */
#include "choice_fixture.h"

#include <stdexcept>

namespace choice_test {

using nlohmann::json;
namespace content = courseware::content;

namespace {

// Where the exercise stands on the page, and where its children stand in it: the options to
// the right, the buttons and words to the left, clear of every row's panel point.
constexpr double kExerciseX = 500, kExerciseY = 400;

json rect(double w, double h) {
  return json::array({json{{"fill", "#DDDDDD"}}, json{{"rect", {0, 0, w, h}}}});
}

json child(const std::string& name, const std::string& symbol, double x, double y) {
  return json{{"name", name}, {"symbol", symbol}, {"x", x}, {"y", y}};
}

json commonSymbols() {
  json s = json::array();
  s.push_back(json{{"name", "Btn"}, {"shape", rect(80, 40)}});
  s.push_back(json{{"name", "Box"}, {"shape", rect(kOptionW, kOptionH)}});
  s.push_back(json{{"name", "Toggle"}, {"pages", 2}, {"shape", rect(kOptionW, kOptionH)}});
  s.push_back(json{{"name", "Word"}, {"shape", rect(80, 40)}});
  // As in the course's content, a highlight's drawing is a child of it.
  const json frame = json::array({json{{"shape", rect(kSelectorW, kSelectorH)}}});
  s.push_back(json{{"name", "Selector"}, {"pages", 11}, {"children", frame}});
  s.push_back(json{{"name", "Selector3"}, {"pages", 6}, {"children", frame}});
  const json exitTry = json::array({child("exitTry", "Btn", 60, 50)});
  s.push_back(json{{"name", "Good"}, {"shape", rect(200, 100)}, {"children", exitTry}});
  s.push_back(
      json{{"name", "Wrong"}, {"pages", 8}, {"shape", rect(200, 100)}, {"children", exitTry}});
  return s;
}

// Both JSON lists come in by value, so what is appended here goes into copies. The class stays
// empty at this point, because the two kinds of exercise share the text and differ in the class
// their writers set.
std::string moduleText(json symbols, const std::string& symbol, json children,
                       const std::vector<std::string>& key) {
  children.push_back(child("checkBtn", "Btn", -400, 250));
  children.push_back(child("againBtn", "Btn", -280, 250));
  symbols.push_back(json{{"name", symbol},
                         {"class", ""},
                         {"data", {{content::kChoiceKeyField, key}}},
                         {"children", children}});
  symbols.push_back(json{{"name", "Root"},
                         {"children", json::array({child("ex", symbol, kExerciseX, kExerciseY)})}});
  return json{{"stage", {{"width", 1024}, {"height", 768}}}, {"root", "Root"}, {"symbols", symbols}}
      .dump();
}

}  // namespace

std::string choiceModule(const content::ChoiceRow& row, const std::vector<std::string>& key) {
  json children = json::array();
  // Questions and choices count from 1 and both go into the name: question 2, choice 3 is ch23 at
  // x 220 + 2 * 100 = 420, y -350 + 45 = -305. The steps of 100 and 45 exceed the option's 90 by
  // 40, so neighbours don't overlap and a click at a centre hits one option.
  for (unsigned q = 1; q <= row.questions; ++q)
    for (unsigned c = 1; c <= row.choices; ++c)
      children.push_back(child("ch" + std::to_string(q) + std::to_string(c), "Box",
                               220 + (c - 1) * 100.0, -350 + (q - 1) * 45.0));
  for (int k = 0; k < row.speakingWords; ++k)
    children.push_back(child("word" + std::to_string(k), "Word", -200, 100 + k * 50.0));
  std::string text = moduleText(commonSymbols(), row.symbol, children, key);
  json parsed = json::parse(text);
  // The loop variable has to be a reference, or the class would be set on a copy and lost before
  // the dump.
  for (json& s : parsed["symbols"])
    if (s["name"] == row.symbol) s["class"] = "ChoiceExercise";
  return parsed.dump();
}

std::string multiPickModule(const content::MultiPickRow& row, const std::vector<std::string>& key) {
  json children = json::array();
  // Options count from 0 here, four to a row, and the integer division gives the row: k = 6 lands
  // in column 2, row 1, at x 420, y -305.
  for (unsigned k = 0; k < row.options; ++k)
    children.push_back(
        child("ch" + std::to_string(k), "Toggle", 220 + (k % 4) * 100.0, -350 + (k / 4) * 45.0));
  json parsed = json::parse(moduleText(commonSymbols(), row.symbol, children, key));
  for (json& s : parsed["symbols"])
    if (s["name"] == row.symbol) s["class"] = "MultiPickExercise";
  return parsed.dump();
}

// The stage is given the address of sounds, so sounds must stay declared before stage in the
// class: it is then built first and destroyed last.
Fixture::Fixture(const std::string& modulePath, const std::string& symbol,
                 const std::vector<std::string>& key, bool multiPick)
    : stage(engine::StageConfig{"", &sounds}) {
  std::string text;
  if (multiPick) {
    const content::MultiPickRow* row = content::findMultiPickRow(modulePath, symbol);
    if (!row) throw std::runtime_error("no multi-pick row " + modulePath + " " + symbol);
    text = multiPickModule(*row, key);
  } else {
    const content::ChoiceRow* row = content::findChoiceRow(modulePath, symbol);
    if (!row) throw std::runtime_error("no choice row " + modulePath + " " + symbol);
    text = choiceModule(*row, key);
    for (const std::string& path : content::choiceWordSounds(*row)) sounds.add(path, 3000);
  }
  sounds.add(kOtherSound, 10000);
  root_ = testing_support::mount(stage, text, modulePath);
  if (!root_) throw std::runtime_error("the fixture module did not load");
}

// The local pointer ends with the call, so the reference holds only as long as the page keeps the
// clip.
engine::Clip& Fixture::ex() const {
  engine::ClipPtr e = root_->child("ex");
  if (!e) throw std::runtime_error("no exercise on the page");
  return *e;
}

engine::Clip& Fixture::child(const std::string& name) const {
  engine::ClipPtr c = ex().child(name);
  if (!c) throw std::runtime_error("no child " + name);
  return *c;
}

// Asks the exercise clip directly instead of using child(), which would throw where a missing
// highlight is a valid answer.
engine::Clip* Fixture::selector(unsigned q) const {
  return ex().child("selector" + std::to_string(q)).get();
}

// Needs a visible panel of that name; a hidden one counts as missing and throws.
void Fixture::closePanel(const std::string& symbol) {
  engine::Clip* p = panel(symbol);
  if (!p) throw std::runtime_error("no " + symbol + " panel shows");
  testing_support::click(stage, *p->child("exitTry"));
}

// The point is taken once, before the press, so the release falls on the same spot even if the
// word moves meanwhile.
void Fixture::pressWord(int k) {
  const engine::Point at = testing_support::centre(child("word" + std::to_string(k)));
  stage.mouseMove(at.x, at.y);
  stage.mouseDown(at.x, at.y);
  stage.mouseUp(at.x, at.y);
}

void Fixture::playOther() {
  stage.dispatch([&] { stage.sounds().makeSound(kOtherSound, 0)->play(0); });
}

// Skips hidden clips, so this can be null while panels() still counts one of the same name.
engine::Clip* Fixture::panel(const std::string& symbol) const {
  for (const auto& c : ex().children())
    if (c->name() == symbol && c->visible()) return c.get();
  return nullptr;
}

int Fixture::panels(const std::string& symbol) const {
  int n = 0;
  for (const auto& c : ex().children())
    if (c->name() == symbol) ++n;
  return n;
}

int Fixture::wrongPage() const {
  engine::Clip* p = panel("Wrong");
  return p ? p->currentPage() : 0;
}

bool Fixture::armed(const std::string& button) const {
  const engine::Clip& b = child(button);
  return b.handCursor() && b.hasHandlers(engine::EventType::Click);
}

// Stricter than armed(): a button can keep its handler and cursor while its mouse input is
// switched off.
bool Fixture::usable(const std::string& button) const {
  return armed(button) && child(button).mouseEnabled();
}

bool Fixture::playing(const std::string& path) const {
  for (const std::string& p : sounds.playingPaths())
    if (p == path) return true;
  return false;
}

}  // namespace choice_test
