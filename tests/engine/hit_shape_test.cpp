// The pointer hits what is drawn: a shape where it is filled or stroked (a thin stroke with a
// small tolerance), a text or a picture by its box, a clip by what its children draw.
#include <gtest/gtest.h>

#include <functional>

#include "support/test_stage.h"

namespace {

using engine::Clip;
using engine::Graphics;

struct Probe {
  double x, y;
  bool hit;
};

struct ShapeCase {
  const char* what;
  std::function<void(Graphics&)> draw;
  std::vector<Probe> probes;  // stage points, the clip at (100, 100) scaled 2
};

TEST(HitShape, ThePointerHitsWhatIsDrawn) {
  const ShapeCase cases[] = {
      {"a round button: its circle, not the corners of its box",
       [](Graphics& g) {
         g.lineStyle(3, 0xF4A03A);
         g.beginFill(0xFFC94D);
         g.drawEllipse(-16, -16, 32, 32);
       },
       {{100, 100, true}, {131, 100, true}, {134, 100, true}, {72, 72, false}, {126, 126, false}}},
      {"a ring stroked without a fill: its line only",
       [](Graphics& g) {
         g.lineStyle(4, 0);
         g.drawEllipse(-10, -10, 20, 20);
       },
       {{100, 100, false}, {120, 100, true}, {123, 100, true}, {127, 100, false}}},
      {"a hairline: within the tolerance of two pixels",
       [](Graphics& g) {
         g.lineStyle(0, 0);
         g.moveTo(0, 0);
         g.lineTo(50, 0);
       },
       {{150, 101, true}, {150, 98.5, true}, {150, 104, false}, {205, 100, false}}},
      {"a filled triangle of lines: inside, not beside",
       [](Graphics& g) {
         g.beginFill(0x2E3A59);
         g.moveTo(0, 0);
         g.lineTo(20, 0);
         g.lineTo(0, 20);
         g.lineTo(0, 0);
         g.endFill();
       },
       {{105, 105, true}, {135, 135, false}}},
      {"a transparent fill still takes the pointer",
       [](Graphics& g) {
         g.beginFill(0, 0);
         g.drawRect(0, 0, 10, 10);
       },
       {{110, 110, true}, {125, 110, false}}},
      {"a rectangle neither filled nor stroked draws nothing",
       [](Graphics& g) { g.drawRect(0, 0, 10, 10); },
       {{110, 110, false}}},
      {"a rounded rectangle: not its cut corners",
       [](Graphics& g) {
         g.beginFill(0xFFFFFF);
         g.drawRoundRect(0, 0, 40, 20, 20, 20);
       },
       {{140, 120, true}, {101, 101, false}, {120, 101, true}}},
  };
  for (const ShapeCase& c : cases) {
    engine::Stage stage;
    auto shape = Clip::create(&stage, "shape");
    c.draw(shape->graphics());
    shape->setPosition(100, 100);
    shape->setScale(2);
    stage.root().addChild(shape);
    for (const Probe& p : c.probes)
      EXPECT_EQ(stage.hitTest({p.x, p.y}) == shape.get(), p.hit)
          << c.what << " at (" << p.x << ", " << p.y << ")";
  }
}

// A button whose children take no mouse input is hit where any child draws; between its
// children it is not. A text field is hit anywhere in its box.
TEST(HitShape, AClipByItsChildrenATextByItsBox) {
  engine::Stage stage;
  auto button = testing_support::mount(stage, R"({"root":"B","symbols":[{"name":"B",
    "children":[
      {"name":"left","shape":[{"fill":"#FF0000"},{"ellipse":[0,0,20,20]}]},
      {"name":"right","x":60,"shape":[{"fill":"#FF0000"},{"ellipse":[0,0,20,20]}]},
      {"name":"label","y":40,"text":{"text":"Hi","width":80,"height":20}}]}]})",
                                       "button");
  ASSERT_TRUE(button);
  button->setMouseChildren(false);
  EXPECT_EQ(stage.hitTest({10, 10}), button.get());
  EXPECT_EQ(stage.hitTest({70, 10}), button.get());
  EXPECT_EQ(stage.hitTest({40, 10}), nullptr) << "between the two circles";
  EXPECT_EQ(stage.hitTest({1, 1}), nullptr) << "the corner of a circle's box";
  EXPECT_EQ(stage.hitTest({75, 55}), button.get()) << "the text's box, far from its letters";
}

}  // namespace
