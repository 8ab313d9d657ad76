// A whole fixture screen against a picture of it checked by eye once, and the same screen
// letterboxed into other output sizes. Set COURSEWARE_UPDATE_GOLDEN=1 to write the picture
// again after a deliberate change in drawing.
#include <cstdlib>

#include "app/session.h"
#include "render/probe.h"

namespace {

using namespace render_test;

const char* kGolden = FIXTURES_DIR "/render/golden.png";

// Share of pixels whose channels differ by more than `tolerance`.
double differingShare(const engine::Image& a, const engine::Image& b, int tolerance) {
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    if (!near(rgbOf(a.pixels[i]), rgbOf(b.pixels[i]), tolerance)) ++differ;
  return static_cast<double>(differ) / a.pixels.size();
}

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session->start()); }
  std::unique_ptr<app::Session> session = app::Session::headless(FIXTURES_DIR "/render/app");
};

TEST_F(GoldenTest, FixtureScreenMatchesItsPicture) {
  engine::Renderer r;
  r.render(session->stage(), 320, 240);
  if (std::getenv("COURSEWARE_UPDATE_GOLDEN")) {
    ASSERT_TRUE(r.writePng(kGolden));
  }
  engine::Image golden = engine::readPng(kGolden);
  ASSERT_EQ(golden.width, 320) << "golden picture missing: " << kGolden;
  ASSERT_EQ(golden.height, 240);
  EXPECT_LT(differingShare(r.image(), golden, 24), 0.005);
}

TEST_F(GoldenTest, LargerOutputsShowTheSameScreenScaled) {
  engine::Renderer small, large;
  small.render(session->stage(), 320, 240);
  large.render(session->stage(), 1920, 1080);  // scale 4.5, bars 240 px wide
  auto s = small.image(), l = large.image();
  EXPECT_DOUBLE_EQ(large.scale(), 4.5);
  EXPECT_TRUE(near(rgbOf(l, 100, 540), {0, 0, 0}));
  EXPECT_TRUE(near(rgbOf(l, 1820, 540), {0, 0, 0}));
  // Flat areas of the screen land where the scale puts them.
  for (auto [x, y] : {std::pair{30, 70}, {80, 70}, {130, 70}, {5, 230}, {250, 205}}) {
    const engine::Point p{240 + (x + 0.5) * 4.5, (y + 0.5) * 4.5};
    EXPECT_TRUE(near(rgbOf(l, int(p.x), int(p.y)), rgbOf(s, x, y), 6)) << x << "," << y;
  }
}

}  // namespace
