/*
 * Turns a Layout into the JSON text of a two-page module, mounts it and plays the pupil's drags
 * and clicks on it. A test makes a Layout, often with pairs(), and may change it before the
 * constructor hands it to moduleJson and mounts the result. The starting places are copied into
 * homes, against which atHome() later compares. Clips are looked up from root_ on each call,
 * because the exercise stands only on page 1 and leaveAndComeBack() takes the page away and back.
 */
#include "drag_fixture.h"

namespace drag_test {

using nlohmann::json;

// Heights follow the place in the list, not the number: for {1, 4}, drag1 lies at (0, 300) and
// drop1 at (400, 0), drag4 at (0, 360) and drop4 at (400, 60). With items 40 high, steps of 60
// leave a gap of 20.
Layout pairs(const std::string& modulePath, const std::string& symbol,
             const std::vector<int>& numbers) {
  Layout l;
  l.modulePath = modulePath;
  l.symbol = symbol;
  double y = 0;
  for (int k : numbers) {
    l.children["drag" + std::to_string(k)] = {0, 300 + y};
    l.children["drop" + std::to_string(k)] = {400, y};
    y += 60;
  }
  return l;
}

namespace {
json rect(double w, double h) {
  return json::array({json{{"fill", "#DDDDDD"}}, json{{"rect", {0, 0, w, h}}}});
}
json button() {
  return json{{"name", "Btn"}, {"shape", rect(80, 40)}};
}
}  // namespace

std::string moduleJson(const Layout& layout) {
  json symbols = json::array();
  symbols.push_back(button());
  symbols.push_back(json{{"name", "Box"}, {"shape", rect(kItemW, kItemH)}});
  // With withPanels off the module defines neither symbol, so a test can see how the exercise does
  // without them.
  if (layout.withPanels) {
    symbols.push_back(
        json{{"name", "Good"},
             {"shape", rect(200, 100)},
             {"children",
              json::array({json{{"name", "exitTry"}, {"symbol", "Btn"}, {"x", 60}, {"y", 50}}})}});
    symbols.push_back(
        json{{"name", "Wrong"},
             {"pages", layout.wrongPages},
             {"shape", rect(200, 100)},
             {"children",
              json::array({json{{"name", "exitTry"}, {"symbol", "Btn"}, {"x", 60}, {"y", 50}}})}});
  }
  // Searching with rfind from position 0 can match only at the very start, so the test below means
  // "begins with drag". Any other name counts as a slot and goes in the first pass; within a pass
  // the map gives name order.
  json children = json::array();
  // Slots first, so that items lie above them.
  for (bool items : {false, true})
    for (const auto& [name, at] : layout.children)
      if ((name.rfind("drag", 0) == 0) == items)
        children.push_back(json{{"name", name}, {"symbol", "Box"}, {"x", at.x}, {"y", at.y}});
  children.push_back(json{{"name", "checkBtn"}, {"symbol", "Btn"}, {"x", 700}, {"y", 0}});
  if (layout.withAgain)
    children.push_back(json{{"name", "againBtn"}, {"symbol", "Btn"}, {"x", 700}, {"y", 100}});
  symbols.push_back(json{{"name", layout.symbol},
                         {"class", layout.className},
                         {"data", layout.data},
                         {"children", children}});
  // The exercise is placed from page 1 to page 1 only, which leaves page 2 empty for
  // leaveAndComeBack().
  symbols.push_back(json{{"name", "Root"},
                         {"pages", 2},
                         {"children", json::array({json{{"name", "ex"},
                                                        {"symbol", layout.symbol},
                                                        {"from", 1},
                                                        {"to", 1},
                                                        {"x", 100},
                                                        {"y", 100}}})}});
  return json{{"stage", {{"width", 1024}, {"height", 768}}}, {"root", "Root"}, {"symbols", symbols}}
      .dump();
}

// The text is made from the member layout, as the parameter has been moved from by then. EXPECT is
// used because GoogleTest's ASSERT macros return from the function, which a constructor does not
// allow.
DragFixture::DragFixture(Layout l) : layout(std::move(l)) {
  root_ = testing_support::mount(stage, moduleJson(layout), layout.modulePath);
  EXPECT_TRUE(root_) << "the fixture module did not load";
  for (const auto& [name, at] : layout.children) homes[name] = at;
}

// Don't keep this reference across a page change: the exercise is off the page on page 2, where
// this call throws.
engine::Clip& DragFixture::ex() const {
  engine::ClipPtr e = root_->child("ex");
  if (!e) throw std::runtime_error("no exercise on the page");
  return *e;
}

engine::Clip& DragFixture::child(const std::string& name) const {
  engine::ClipPtr c = ex().child(name);
  if (!c) throw std::runtime_error("no child " + name);
  return *c;
}

void DragFixture::dropOn(engine::Clip& item, const engine::Clip& target) {
  testing_support::dragTo(stage, item, testing_support::centre(target));
}

void DragFixture::dropAt(engine::Clip& item, engine::Point p) {
  testing_support::dragTo(stage, item, p);
}

// Press and release share one point with no move between them, so the item is taken and let go
// without being dragged.
void DragFixture::grabAndRelease(engine::Clip& item) {
  const engine::Point c = testing_support::centre(item);
  stage.mouseMove(c.x, c.y);
  stage.mouseDown(c.x, c.y);
  stage.mouseUp(c.x, c.y);
}

// ASSERT_TRUE leaves only this helper, not the test that called it. It keeps a missing panel from
// being dereferenced.
void DragFixture::closeWrong() {
  engine::Clip* p = panel("Wrong");
  ASSERT_TRUE(p);
  testing_support::click(stage, *p->child("exitTry"));
}

void DragFixture::closeGood() {
  engine::Clip* p = panel("Good");
  ASSERT_TRUE(p);
  testing_support::click(stage, *p->child("exitTry"));
}

// The two page changes are separate dispatches with a tick between them, so the stage runs a step
// on page 2 before the exercise's page returns.
void DragFixture::leaveAndComeBack() {
  stage.dispatch([&] { root_->gotoPage(2); });
  stage.tick();
  stage.dispatch([&] { root_->gotoPage(1); });
}

// Hidden panels count as well, which lets a test tell a removed panel from one that is only
// invisible.
int DragFixture::panels(const std::string& symbol) const {
  int n = 0;
  for (const auto& c : ex().children())
    if (c->name() == symbol) ++n;
  return n;
}

engine::Clip* DragFixture::panel(const std::string& symbol) const {
  for (const auto& c : ex().children())
    if (c->name() == symbol && c->visible()) return c.get();
  return nullptr;
}

int DragFixture::wrongPage() const {
  engine::Clip* p = panel("Wrong");
  return p ? p->currentPage() : 0;
}

bool DragFixture::goodShown() const {
  return panel("Good") != nullptr;
}

bool DragFixture::armed(const std::string& button) const {
  engine::Clip& b = child(button);
  return b.handCursor() && b.hasHandlers(engine::EventType::Click);
}

// Compares exactly, without tolerance: an item sent back must get the very numbers of the layout.
// Both sides are in the exercise's coordinates, not the stage's.
bool DragFixture::atHome(int k) const {
  const std::string name = "drag" + std::to_string(k);
  const engine::Clip& c = child(name);
  const engine::Point h = homes.at(name);
  return c.x() == h.x && c.y() == h.y;
}

}  // namespace drag_test
