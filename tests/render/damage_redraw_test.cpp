// Frames drawn only where the stage says it changed equal whole redraws of the same state,
// pixel for pixel: over the soak's walk of the whole course, and for each kind of change on
// a small stage. A frame that differs names the clips that changed at the differing pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../../tools/soak/course_walk.h"
#include "app/session.h"
#include "engine/backend/renderer.h"
#include "engine/clip.h"
#include "engine/damage.h"
#include "engine/stage.h"

namespace {

using engine::Clip;
using engine::ClipPtr;
using engine::Rect;

// What a clip draws, as far as a test can see it from outside.
struct Looks {
  engine::Transform onStage;
  double alpha = 1;
  bool visible = true;
  engine::ColorTransform color;
  const Clip* mask = nullptr;
  uint64_t graphics = 0, text = 0;
  std::string picture;
  int children = 0;
  bool focused = false;
  bool operator==(const Looks& o) const {
    return onStage.sx == o.onStage.sx && onStage.sy == o.onStage.sy && onStage.tx == o.onStage.tx &&
           onStage.ty == o.onStage.ty && alpha == o.alpha && visible == o.visible &&
           color == o.color && mask == o.mask && graphics == o.graphics && text == o.text &&
           picture == o.picture && children == o.children && focused == o.focused;
  }
};

// Draws every frame of a stage from its damage and, at the frames it is asked to check, a
// whole redraw beside it.
class DamageChecker {
 public:
  DamageChecker(engine::Stage& stage, int width, int height)
      : stage_(stage), width_(width), height_(height) {}

  // One frame as the window draws it, from the damage since the last.
  void frame() {
    const engine::Damage d = stage_.takeDamage();
    if (!d.whole()) damagedArea_ += area(d);
    partial_.render(stage_, width_, height_, d);
    ++frames_;
  }

  // Compares the last frame with a whole redraw; false (and why) at the first difference.
  bool check(const std::string& where) {
    ++checks_;
    whole_.render(stage_, width_, height_);
    bool same = true;
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int y = 0; y < height_; ++y) {
      const auto* a = reinterpret_cast<const uint32_t*>(partial_.data() +
                                                        static_cast<size_t>(y) * partial_.stride());
      const auto* b = reinterpret_cast<const uint32_t*>(whole_.data() +
                                                        static_cast<size_t>(y) * whole_.stride());
      for (int x = 0; x < width_; ++x) {
        if (a[x] == b[x]) continue;
        same = false;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    std::map<const Clip*, std::pair<engine::ClipWeak, Looks>> now;
    snapshot(stage_.root(), now);
    if (!same && failure.empty()) {
      const engine::Point a = whole_.toStage({double(x0), double(y0)});
      const engine::Point b = whole_.toStage({double(x1 + 1), double(y1 + 1)});
      const Rect differs{a.x, a.y, b.x - a.x, b.y - a.y};
      std::ostringstream out;
      out << where << ": frame " << frames_ << " differs from a whole redraw in pixels (" << x0
          << "," << y0 << ")-(" << x1 << "," << y1 << "); changed there without damage:";
      int named = 0;
      for (const auto& [clip, entry] : now) {
        const auto was = looks_.find(clip);
        const bool changed = was == looks_.end() || was->second.first.expired() ||
                             !(was->second.second == entry.second);
        if (!changed || !clip->bounds(nullptr).overlaps(differs)) continue;
        if (named++ < 8) out << "\n  " << walk::CourseWalk::pathOf(*clip);
      }
      if (named == 0) out << " (no clip drawn there changed its looks)";
      failure = out.str();
    }
    if (!same) partial_.render(stage_, width_, height_);  // go on from an equal frame
    looks_ = std::move(now);
    return same;
  }

  int frames() const { return frames_; }
  int checks() const { return checks_; }
  // Stage area redrawn by frames that were not whole, summed.
  double damagedArea() const { return damagedArea_; }
  std::string failure;

 private:
  static double area(const engine::Damage& d) {
    double sum = 0;
    for (const Rect& r : d.rects()) sum += r.width * r.height;
    return sum;
  }

  void snapshot(const Clip& c, std::map<const Clip*, std::pair<engine::ClipWeak, Looks>>& out) {
    Looks l;
    l.onStage = c.localToGlobal();
    l.alpha = c.alpha();
    l.visible = c.visible();
    l.color = c.colorTransform();
    l.mask = c.mask().get();
    l.graphics = c.graphicsIfAny() ? c.graphicsIfAny()->version() : 0;
    l.text = c.textFieldIfAny() ? c.textFieldIfAny()->version() : 0;
    l.picture = c.picture() ? c.picture()->file : "";
    l.children = c.numChildren();
    l.focused = stage_.focus() == &c;
    out[&c] = {std::const_pointer_cast<Clip>(c.shared_from_this()), l};
    for (const ClipPtr& child : c.children()) snapshot(*child, out);
  }

  engine::Stage& stage_;
  int width_, height_;
  engine::Renderer partial_, whole_;
  std::map<const Clip*, std::pair<engine::ClipWeak, Looks>> looks_;
  int frames_ = 0, checks_ = 0;
  double damagedArea_ = 0;
};

// The whole course as the soak walks it, in a window of 1280x1024: the stage is scaled by
// 1.25 and letterboxed, so damaged boxes fall between output pixels.
TEST(DamageRedraw, EqualsWholeRedrawOverTheWholeCourse) {
  auto session = app::Session::headless(APP_DIR);
  ASSERT_TRUE(session->start());
  DamageChecker checker(session->stage(), 1280, 1024);
  std::string where = "start";
  int sinceCheck = 0;
  // Every frame is drawn from its damage; every fourth, and every frame after a press or a
  // page reached, is compared.
  session->afterEachTick([&] {
    checker.frame();
    if (++sinceCheck >= 4) {
      sinceCheck = 0;
      checker.check(where);
    }
  });
  walk::CourseWalk course(*session);
  course.onPage = [&](const std::string& w) {
    where = w;
    checker.frame();
    checker.check(where);
  };
  course.afterPress = [&] {
    checker.frame();
    checker.check(where + ", after a press");
  };
  ASSERT_TRUE(course.toMenu());
  std::string failure;
  EXPECT_TRUE(course.round(failure)) << failure;
  session->afterEachTick(nullptr);
  EXPECT_EQ(checker.failure, "");
  EXPECT_GT(checker.checks(), 1000);
  EXPECT_GT(checker.damagedArea(), 0);  // frames were drawn from their damage, not whole
}

// One change on a small stage: a frame from the damage it made equals a whole redraw, and
// redraws only near the change.
struct Change {
  const char* what;
  void (*apply)(engine::Stage&, Clip& box, Clip& parent, Clip& label, Clip& masked);
};

ClipPtr square(engine::Stage& stage, const std::string& name, uint32_t color, double x, double y) {
  ClipPtr c = Clip::create(&stage, name);
  c->graphics().lineStyle(3, 0x202020);
  c->graphics().beginFill(color);
  c->graphics().drawRoundRect(0, 0, 40, 40, 10, 10);
  c->setPosition(x, y);
  return c;
}

TEST(DamageRedraw, EachKindOfChangeDamagesWhatItDraws) {
  const std::vector<Change> changes = {
      {"move by a fraction", [](auto&, Clip& b, auto&, auto&, auto&) { b.setX(b.x() + 7.3); }},
      {"scale", [](auto&, Clip& b, auto&, auto&, auto&) { b.setScale(1.35); }},
      {"alpha", [](auto&, Clip& b, auto&, auto&, auto&) { b.setAlpha(0.4); }},
      {"hide", [](auto&, Clip& b, auto&, auto&, auto&) { b.setVisible(false); }},
      {"moved to a position that is not a number",
       [](auto&, Clip& b, auto&, auto&, auto&) { b.setX(std::nan("")); }},
      {"brightness", [](auto&, Clip& b, auto&, auto&, auto&) { b.setBrightness(-0.3); }},
      {"tint", [](auto&, Clip& b, auto&, auto&, auto&) { b.setTint(0x33AA33); }},
      {"graphics redrawn",
       [](auto&, Clip& b, auto&, auto&, auto&) {
         b.graphics().clear();
         b.graphics().lineStyle(6, 0xAA0000);
         b.graphics().moveTo(-10, -10);
         b.graphics().lineTo(70, 50);
       }},
      {"text longer",
       [](auto&, auto&, auto&, Clip& l, auto&) { l.textField().setText("Hello there"); }},
      {"text field focused",
       [](engine::Stage& s, auto&, auto&, Clip& l, auto&) { s.setFocus(&l); }},
      {"parent moves its children",
       [](auto&, auto&, Clip& p, auto&, auto&) { p.setPosition(p.x() - 12.5, p.y() + 3.25); }},
      {"child raised to the top",
       [](auto&, Clip& b, Clip& p, auto&, auto&) { p.addChild(b.self()); }},
      {"child removed", [](auto&, Clip& b, auto&, auto&, auto&) { b.removeFromParent(); }},
      {"child added", [](engine::Stage& s, auto&, Clip& p, auto&,
                         auto&) { p.addChildAt(square(s, "new", 0xFFCC00, 31.5, 22.5), 1); }},
      {"mask moved",
       [](auto&, auto&, auto&, auto&, Clip& m) { m.mask()->setX(m.mask()->x() + 25); }},
      {"mask taken off", [](auto&, auto&, auto&, auto&, Clip& m) { m.setMask(nullptr); }},
      {"moved into another parent", [](engine::Stage& s, Clip& b, auto&, auto&,
                                       auto&) { s.root().child("other")->addChild(b.self()); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    engine::Stage stage;
    stage.setSize(400, 300);
    ClipPtr parent = Clip::create(&stage, "parent");
    parent->setPosition(50.25, 40.5);
    stage.root().addChild(parent);
    ClipPtr under = square(stage, "under", 0x4080FF, 10, 10);
    ClipPtr box = square(stage, "box", 0xFF6060, 30, 20);
    parent->addChild(under);
    parent->addChild(box);
    ClipPtr label = Clip::create(&stage, "label");
    label->textField().setSize(120, 28);
    label->textField().setInput(true);
    label->textField().setText("Hi");
    label->setPosition(10, 80);
    parent->addChild(label);
    ClipPtr masked = square(stage, "masked", 0x8040C0, 200, 150);
    masked->setScale(2);
    ClipPtr window = square(stage, "window", 0x000000, 210, 160);
    stage.root().addChild(masked);
    stage.root().addChild(window);
    masked->setMask(window);
    ClipPtr other = Clip::create(&stage, "other");
    other->setPosition(260.5, 20.75);
    stage.root().addChild(other);

    DamageChecker checker(stage, 500, 390);  // scale 1.25, bars above and below
    checker.frame();
    change.apply(stage, *box, *parent, *label, *masked);
    checker.frame();
    EXPECT_TRUE(checker.check(change.what)) << checker.failure;
    EXPECT_GT(checker.damagedArea(), 0) << "the change made a whole redraw";
    EXPECT_LT(checker.damagedArea(), 0.5 * 400 * 300);
  }
}

TEST(DamageRedraw, NothingChangedDrawsNothing) {
  engine::Stage stage;
  stage.setSize(400, 300);
  stage.root().addChild(square(stage, "box", 0xFF6060, 30, 20));
  engine::Renderer renderer;
  EXPECT_EQ(renderer.render(stage, 400, 300, stage.takeDamage()).size(), 1u);  // first: whole
  EXPECT_TRUE(stage.takeDamage().empty());
  EXPECT_TRUE(renderer.render(stage, 400, 300, stage.takeDamage()).empty());
  stage.root().child("box")->setX(30);  // the same place: no change
  EXPECT_TRUE(stage.takeDamage().empty());
  // A new output size redraws everything, whatever the damage.
  const auto rects = renderer.render(stage, 300, 300, stage.takeDamage());
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].width, 300);
}

TEST(Damage, MergesIntoFewRectanglesOrTheWholeFrame) {
  engine::Damage d;
  d.setFrame(1000, 1000);
  d.add({10, 10, 20, 20});
  d.add({25, 25, 20, 20});  // overlaps the first: one box
  ASSERT_EQ(d.rects().size(), 1u);
  EXPECT_DOUBLE_EQ(d.rects()[0].right(), 45);
  d.add({-50, 900, 100, 500});  // cut to the frame
  EXPECT_DOUBLE_EQ(d.rects()[1].x, 0);
  EXPECT_DOUBLE_EQ(d.rects()[1].bottom(), 1000);
  d.add({0.0 / 0.0, 0, 10, 10});  // not finite: ignored
  d.add({5000, 5000, 10, 10});    // outside: ignored
  EXPECT_EQ(d.rects().size(), 2u);
  for (int i = 0; i < 30; ++i) d.add({100.0 + i * 30, 500, 10, 10});
  EXPECT_LE(d.rects().size(), engine::Damage::kMaxRects);
  EXPECT_FALSE(d.whole());
  d.add({0, 0, 800, 700});
  EXPECT_TRUE(d.whole());
  EXPECT_TRUE(d.rects().empty());
  d.clear();
  EXPECT_TRUE(d.empty());
}

}  // namespace
