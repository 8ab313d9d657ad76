// Time: tweens (replacement, elastic curve), delayed calls and tick handlers on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/easing.h"
#include "support/test_stage.h"

namespace {

using engine::Clip;
using engine::Property;

// These tests check everything that depends on time against values computed by hand. Easing
// functions are called directly, while tweens, delayed calls and tick handlers run on a Stage
// whose clock moves only through tick and advance, at 30 frames a second. Work tied to a clip ends
// when that clip is discarded.
TEST(Easing, ElasticOutAtKnownPoints) {
  struct Case {
    double t, expected;
  };
  // From 0 to 1 over 1 s, default amplitude and period (0.3).
  const Case cases[] = {{0, 0}, {0.075, 1.0 - 0.0}, {0.15, 1 + std::pow(2, -1.5)}, {1, 1}};
  for (const auto& c : cases) {
    const double v = engine::ease::outElastic(c.t, 0, 1, 1);
    if (c.t == 0.075) {
      // sin((0.075 - 0.075) ...) = 0: the curve crosses its target here.
      EXPECT_NEAR(v, 1.0, 1e-9);
    } else {
      EXPECT_NEAR(v, c.expected, 1e-9) << "t=" << c.t;
    }
  }
  EXPECT_GT(engine::ease::outElastic(0.15, 0, 1, 1), 1.3) << "it overshoots";
  EXPECT_NEAR(engine::ease::inQuad(0.5, 0, 1, 1), 0.25, 1e-12);
}

TEST(Tweens, NewAnimationReplacesTheRunningOneFromTheValueReached) {
  engine::Stage stage;
  auto c = Clip::create(&stage);
  stage.root().addChild(c);
  stage.tweens().start(c, Property::ScaleX, 1.1, 1.0, engine::ease::linear);
  stage.advance(0.5);
  EXPECT_NEAR(c->scaleX(), 1.05, 1e-9);
  // The new tween starts from 1.05, the value reached. After 0.2 of its 0.5 s it has covered 40
  // percent of the way to 1.0, which gives 1.03.
  stage.tweens().start(c, Property::ScaleX, 1.0, 0.5, engine::ease::linear);
  EXPECT_EQ(stage.tweens().count(), 1u);
  stage.advance(0.2);  // 6 frames
  EXPECT_NEAR(c->scaleX(), 1.03, 1e-9);
  stage.advance(1);
  EXPECT_DOUBLE_EQ(c->scaleX(), 1.0);
  EXPECT_EQ(stage.tweens().count(), 0u);
}

TEST(Tweens, DelayedCallsRunInOrderAndAreHarmlessOnceTheOwnerIsGone) {
  engine::Stage stage;
  auto c = Clip::create(&stage);
  stage.root().addChild(c);
  std::vector<std::string> ran;
  stage.callLater(0.3, c.get(), [&] { ran.push_back("0.3"); });
  stage.callLater(0.1, c.get(), [&] { ran.push_back("0.1"); });
  stage.callLater(0.2, nullptr, [&] { ran.push_back("unowned"); });
  stage.advance(0.2);
  // The calls run by due time, not in the order they were made, and one due exactly at 0.2 is
  // included.
  EXPECT_EQ(ran, (std::vector<std::string>{"0.1", "unowned"}));
  stage.tweens().start(c, Property::Alpha, 0, 1, engine::ease::linear);
  // The 0.3 call is still waiting and the alpha tween has just begun; the discard must silence
  // both.
  c->discard();
  stage.advance(1);
  EXPECT_EQ(ran.size(), 2u);
}

TEST(Ticks, HandlersAreKeyedAndEndWithTheirOwner) {
  engine::Stage stage;
  auto c = Clip::create(&stage);
  stage.root().addChild(c);
  int n = 0;
  stage.onTick("onTick", c.get(), [&] { ++n; });
  // The second registration under the same key and owner is ignored, so the first handler stays
  // and a tick adds 1, not 100.
  stage.onTick("onTick", c.get(), [&] { n += 100; });
  stage.tick();
  EXPECT_EQ(n, 1);
  c->discard();
  stage.tick();
  EXPECT_EQ(n, 1);
  EXPECT_NEAR(stage.time(), 2.0 / 30, 1e-12);
}

}  // namespace
