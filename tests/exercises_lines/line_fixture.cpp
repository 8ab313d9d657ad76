/*
 * Builds a small line-matching module as JSON text, mounts it on the fixture's stage and turns
 * moves given in the exercise's own coordinates into pointer events. Lookups go through the
 * mounted root again on each call and throw when something is absent, so a broken set-up ends the
 * test with a message instead of a null dereference. A grab has to come before the moves that
 * follow it, because it stores the offset they add to the pointer.
 */
#include "line_fixture.h"

#include <nlohmann/json.hpp>

namespace lines_test {

using nlohmann::json;

namespace {

json rect(double w, double h) {
  return json::array({json{{"fill", "#DDDDDD"}}, json{{"rect", {0, 0, w, h}}}});
}

json panel(const char* name, int pages) {
  return json{{"name", name},
              {"pages", pages},
              {"shape", rect(200, 100)},
              {"children",
               json::array({json{{"name", "exitTry"}, {"symbol", "Btn"}, {"x", 60}, {"y", 50}}})}};
}

// The order of the children is their stacking order: artwork, slots, items, then the two buttons.
// With 2 pictures and 3 pairs the slots take indices 2 to 4 and the items 5 to 7, before any
// connector is added.
std::string moduleJson(const Layout& l) {
  json children = json::array();
  for (int a = 0; a < l.artwork; ++a)
    children.push_back(json{{"shape", rect(20, 20)}, {"x", 700}, {"y", 200 + 30 * a}});
  // Rows follow the position n in `pairs`, while names carry the pair's own number: for pairs {2,
  // 5}, drop5 stands at y 60.
  for (std::size_t n = 0; n < l.pairs.size(); ++n)
    children.push_back(json{{"name", "drop" + std::to_string(l.pairs[n])},
                            {"symbol", "Box"},
                            {"x", 400},
                            {"y", 60.0 * n}});
  for (std::size_t n = 0; n < l.pairs.size(); ++n)
    children.push_back(json{{"name", "drag" + std::to_string(l.pairs[n])},
                            {"symbol", "Box"},
                            {"x", 0},
                            {"y", 300 + 60.0 * n}});
  children.push_back(json{{"name", "checkBtn"}, {"symbol", "Btn"}, {"x", 700}, {"y", 0}});
  children.push_back(json{{"name", "againBtn"}, {"symbol", "Btn"}, {"x", 700}, {"y", 100}});
  // Good and Wrong are only symbols in the library here, not children of the exercise, so a panel
  // can be found on it only once the exercise has put it there.
  json symbols = json::array({
      json{{"name", "Btn"}, {"shape", rect(80, 40)}},
      json{{"name", "Box"}, {"shape", rect(kItemW, kItemH)}},
      panel("Good", 1),
      panel("Wrong", 6),
      json{{"name", l.symbol}, {"class", "LineMatchExercise"}, {"children", children}},
      json{{"name", "Root"},
           {"children",
            json::array({json{
                {"name", "ex"}, {"symbol", l.symbol}, {"x", kExerciseX}, {"y", kExerciseY}}})}},
  });
  return json{{"stage", {{"width", 1024}, {"height", 768}}}, {"root", "Root"}, {"symbols", symbols}}
      .dump();
}

// A plain shift is enough because the exercise is placed without scale or rotation: local (0, 300)
// is (100, 400) on the stage.
engine::Point toStage(engine::Point local) {
  return {local.x + kExerciseX, local.y + kExerciseY};
}

}  // namespace

std::optional<Stroke> strokeOf(const engine::Clip& connector) {
  const engine::Graphics* g = connector.graphicsIfAny();
  if (!g || g->empty()) return std::nullopt;
  using Op = engine::Graphics::Op;
  const auto& c = g->commands();
  // The size is tested first, so the three indexed reads stay in range. ADD_FAILURE does not leave
  // the function, hence the explicit empty return after it.
  if (c.size() != 3 || c[0].op != Op::LineStyle || c[1].op != Op::MoveTo || c[2].op != Op::LineTo) {
    ADD_FAILURE() << "a connector holds " << c.size() << " commands, not one stroke";
    return std::nullopt;
  }
  return Stroke{c[0].a, c[0].color, c[0].alpha, {c[1].a, c[1].b}, {c[2].a, c[2].b}};
}

// `l` has been moved from by the time the body runs, so the body reads `layout`. A constructor
// cannot use ASSERT, which returns; after a failed mount the first call of ex() throws.
LineFixture::LineFixture(Layout l) : layout(std::move(l)) {
  root_ = testing_support::mount(stage, moduleJson(layout), layout.modulePath);
  EXPECT_TRUE(root_) << "the fixture module did not load";
}

engine::Clip& LineFixture::ex() const {
  engine::ClipPtr e = root_ ? root_->child("ex") : nullptr;
  if (!e) throw std::runtime_error("no exercise on the page");
  return *e;
}

courseware::LineMatchExercise& LineFixture::exercise() const {
  auto* c = ex().componentAs<courseware::LineMatchExercise>();
  if (!c) throw std::runtime_error("the exercise has no LineMatchExercise");
  return *c;
}

engine::Clip& LineFixture::child(const std::string& name) const {
  engine::ClipPtr c = ex().child(name);
  if (!c) throw std::runtime_error("no child " + name);
  return *c;
}

engine::Clip& LineFixture::lineOf(int k) const {
  engine::Clip* c = exercise().lineOf(item(k));
  if (!c) throw std::runtime_error("drag" + std::to_string(k) + " has no connector");
  return *c;
}

// The offset is measured before the press, from where the item stands then. For an item at (0,
// 300) the origin is (100, 400), the centre (150, 420) and the offset (50, 20).
void LineFixture::grab(int k) {
  const engine::Point c = testing_support::centre(item(k));
  const engine::Point origin = toStage({item(k).x(), item(k).y()});
  grabOffset_ = {c.x - origin.x, c.y - origin.y};
  stage.mouseMove(c.x, c.y);
  stage.mouseDown(c.x, c.y);
}

// With the offset (50, 20), a move to local (400, 0) puts the pointer at (550, 120).
void LineFixture::moveTo(engine::Point local) {
  const engine::Point p = toStage(local);
  stage.mouseMove(p.x + grabOffset_.x, p.y + grabOffset_.y);
}

void LineFixture::release() {
  const engine::Point p = stage.pointer();
  stage.mouseUp(p.x, p.y);
}

// This drag leaves the stored grab offset untouched, so a moveTo after it still needs its own
// grab.
void LineFixture::dropOn(int k, int slotK) {
  testing_support::dragTo(stage, item(k), testing_support::centre(slot(slotK)));
}

// The target is in stage units, not the exercise's: right of and below the slots, which end at x
// 600.
void LineFixture::dropAway(int k) {
  testing_support::dragTo(stage, item(k), {980, 740});
}

// Worked out from the layout and not read from the clip, so it still gives the starting point
// after the item has been dragged.
engine::Point LineFixture::home(int k) const {
  for (std::size_t n = 0; n < layout.pairs.size(); ++n)
    if (layout.pairs[n] == k) return {0, 300 + 60.0 * n};
  throw std::runtime_error("no pair " + std::to_string(k));
}

engine::Point LineFixture::slotPoint(int k) const {
  return {slot(k).x(), slot(k).y()};
}

// A hidden panel counts as not shown, even while it is still a child.
engine::Clip* LineFixture::shownPanel(const std::string& symbol) const {
  for (const auto& c : ex().children())
    if (c->name() == symbol && c->visible()) return c.get();
  return nullptr;
}

}  // namespace lines_test
