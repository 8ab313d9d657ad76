// Clip looks as pixels: colour transforms, alpha, visibility, masks, transforms, letterbox.
#include <functional>

#include "render/probe.h"

namespace {

using namespace render_test;
using engine::Clip;

// Renders small scenes of coloured boxes and compares pixels to check how a clip's look and place
// reach the screen. A table of cases covers one look at a time on a single box; the separate tests
// cover what needs several clips, such as nested transforms, group alpha, masks and scaling.
// Expected colours follow from blending over a white stage, with halves rounded to a nearby whole
// value. The last test renders into windows of another shape than the stage and maps a window
// point back.
const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

struct LookCase {
  const char* name;
  std::function<void(Clip&)> apply;
  Rgb inside;  // the box of colour 0xC86432 (200, 100, 50) over white
};

// The box covers 20 to 80 both ways, so (50, 50) is well inside it and (5, 5) must stay white
// whatever the look.
class LooksTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LooksTest, BoxPixelsFollowTheLook) {
  engine::Stage stage(stageOfSize(100, 100));
  auto box = addBox(stage.root(), "box", 20, 20, 60, 60, 0xC86432);
  GetParam().apply(*box);
  auto img = renderImage(stage, 100, 100);
  EXPECT_TRUE(near(rgbOf(img, 50, 50), GetParam().inside)) << GetParam().name;
  EXPECT_TRUE(near(rgbOf(img, 5, 5), kWhite)) << "outside the box";
}

// Lightening by 0.5 takes 200 to 200 + 55 / 2 = 227.5, and alpha 0.5 over white gives the same.
// The case names contain spaces, which test names may not, so tests are numbered and the readable
// name appears only in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Looks, LooksTest,
    ::testing::Values(
        LookCase{"plain", [](Clip&) {}, {200, 100, 50}},
        LookCase{
            "dimmed multiplies RGB by 0.7", [](Clip& c) { c.setBrightness(-0.3); }, {140, 70, 35}},
        LookCase{"lightened goes half way to white",
                 [](Clip& c) { c.setBrightness(0.5); },
                 {228, 178, 153}},
        LookCase{"black at brightness -1", [](Clip& c) { c.setBrightness(-1); }, {0, 0, 0}},
        LookCase{"tinted is solid", [](Clip& c) { c.setTint(0x00AA00); }, {0, 170, 0}},
        LookCase{"alpha 0.5 blends with what lies beneath",
                 [](Clip& c) { c.setAlpha(0.5); },
                 {228, 178, 153}},
        LookCase{"dimmed and half transparent",
                 [](Clip& c) {
                   // Brightness changes the box's own colour before it is blended: 200 becomes
                   // 140, then 70 + 127.5 = 197.5. Dimming the blended result instead would give
                   // about 159.
                   c.setBrightness(-0.3);
                   c.setAlpha(0.5);
                 },
                 {198, 163, 145}},
        LookCase{"hidden", [](Clip& c) { c.setVisible(false); }, {255, 255, 255}},
        LookCase{"transparent", [](Clip& c) { c.setAlpha(0); }, {255, 255, 255}},
        LookCase{"moved away", [](Clip& c) { c.setPosition(200, 200); }, {255, 255, 255}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ColorTransform, TintPaintsEveryDrawnPixelOfTheSubtreeAndKeepsAlpha) {
  engine::Stage stage(stageOfSize(100, 100));
  auto parent = Clip::create(&stage, "parent");
  stage.root().addChild(parent);
  parent->graphics().beginFill(0xFF0000, 0.5);
  parent->graphics().drawEllipse(0, 0, 60, 60);
  addBox(*parent, "child", 70, 70, 20, 20, 0x123456);
  parent->setTint(0x0000FF);
  auto img = renderImage(stage, 100, 100);
  // The tint replaces the red but keeps the fill's alpha of 0.5, so blue over white gives 127.5,
  // 127.5, 255.
  EXPECT_TRUE(near(rgbOf(img, 30, 30), {128, 128, 255})) << "half-transparent fill stays half";
  EXPECT_TRUE(near(rgbOf(img, 80, 80), {0, 0, 255})) << "child painted in the tint";
  // The ellipse has radius 30 around (30, 30) and this corner is about 40 away. Nothing is drawn
  // there, so there is nothing to tint.
  EXPECT_TRUE(near(rgbOf(img, 2, 2), kWhite)) << "outside the ellipse inside its box";
  EXPECT_TRUE(near(rgbOf(img, 65, 30), kWhite)) << "between the shapes";
}

TEST(ColorTransform, NestedTransformsCompose) {
  engine::Stage stage(stageOfSize(100, 100));
  auto parent = Clip::create(&stage, "parent");
  stage.root().addChild(parent);
  auto child = addBox(*parent, "child", 20, 20, 60, 60, 0xFF0000);
  child->setTint(0x00C800);
  parent->setBrightness(-0.5);
  auto img = renderImage(stage, 100, 100);
  // The child's own tint comes first, giving (0, 200, 0), and the parent then halves it. In the
  // other order the tint would cover the dimming and leave 200.
  EXPECT_TRUE(near(rgbOf(img, 50, 50), {0, 100, 0}));
}

TEST(Alpha, GroupAlphaDoesNotDarkenOverlappingChildren) {
  engine::Stage stage(stageOfSize(100, 100));
  auto parent = Clip::create(&stage, "parent");
  stage.root().addChild(parent);
  addBox(*parent, "a", 10, 10, 50, 50, 0x0000FF);
  addBox(*parent, "b", 40, 40, 50, 50, 0x0000FF);
  parent->setAlpha(0.5);
  auto img = renderImage(stage, 100, 100);
  // (50, 50) lies in both boxes, (20, 20) in the first only. The children are joined before the
  // alpha applies; blended one by one, the overlap would come to about (64, 64, 255).
  EXPECT_TRUE(near(rgbOf(img, 50, 50), rgbOf(img, 20, 20)));
  EXPECT_TRUE(near(rgbOf(img, 20, 20), {128, 128, 255}));
}

// The mask lives in a moved, scaled parent: only the part of `content` inside the mask's
// drawn area shows, and the mask itself never shows.
TEST(Mask, OnlyThePartInsideTheMaskShows) {
  engine::Stage stage(stageOfSize(200, 200));
  auto holder = Clip::create(&stage, "holder");
  holder->setPosition(20, 10);
  holder->setScale(2);
  stage.root().addChild(holder);
  auto content = addBox(*holder, "content", 10, 10, 40, 40, 0x0080FF);  // 40..120 x 30..110
  auto window = addBox(*holder, "window", 30, 30, 40, 40, 0x000000);    // 80..160 x 70..150
  content->setMask(window);
  // Being used as a mask changes the window clip too: from here on it is no longer drawn as a
  // black box.
  ASSERT_TRUE(window->isMask());
  auto img = renderImage(stage, 200, 200);
  // The two areas overlap in 80..120 x 70..110, and only there may the content show.
  EXPECT_TRUE(near(rgbOf(img, 100, 90), {0, 128, 255})) << "content inside the mask";
  EXPECT_TRUE(near(rgbOf(img, 50, 40), kWhite)) << "content outside the mask";
  EXPECT_TRUE(near(rgbOf(img, 140, 130), kWhite)) << "mask area without content";

  content->setAlpha(0.5);
  // The earlier image is a finished picture, so the new alpha needs another render to be seen.
  img = renderImage(stage, 200, 200);
  // Half of (0, 128, 255) over white: 127.5, 191.5, 255.
  EXPECT_TRUE(near(rgbOf(img, 100, 90), {128, 191, 255})) << "alpha applies inside the mask";
  EXPECT_TRUE(near(rgbOf(img, 50, 40), kWhite));
}

TEST(Transform, ScaleZeroDrawsNothingAndLaterClipsStillDraw) {
  engine::Stage stage(stageOfSize(100, 100));
  auto flat = addBox(stage.root(), "flat", 0, 0, 50, 50, 0xFF0000);
  flat->setScaleY(0);
  flat->setAlpha(0.5);  // an effect group around a clip without area
  addBox(stage.root(), "after", 50, 50, 50, 50, 0x00FF00);
  auto img = renderImage(stage, 100, 100);
  EXPECT_TRUE(near(rgbOf(img, 25, 25), kWhite));
  // Drawn after the flat clip, so this shows that its empty effect group was closed properly and
  // does not affect what follows.
  EXPECT_TRUE(near(rgbOf(img, 75, 75), {0, 255, 0}));
}

TEST(Transform, ScaleAndPositionOfNestedClips) {
  engine::Stage stage(stageOfSize(100, 100));
  auto parent = Clip::create(&stage, "parent");
  parent->setPosition(10, 20);
  // Only x is scaled: the left edge is 10 + 2 * 5 = 20 and the width 20, while y is just shifted
  // to 20 + 5 = 25 with height 10.
  parent->setScaleX(2);
  stage.root().addChild(parent);
  addBox(*parent, "box", 5, 5, 10, 10, 0xFF0000);  // 20..40 x 25..35 on the stage
  auto img = renderImage(stage, 100, 100);
  EXPECT_TRUE(near(rgbOf(img, 21, 26), {255, 0, 0}));
  EXPECT_TRUE(near(rgbOf(img, 39, 34), {255, 0, 0}));
  EXPECT_TRUE(near(rgbOf(img, 42, 30), kWhite));
  EXPECT_TRUE(near(rgbOf(img, 18, 30), kWhite));
}

TEST(Letterbox, StageKeepsItsAspectBetweenBlackBars) {
  engine::Stage stage(stageOfSize(100, 100));
  addBox(stage.root(), "box", 0, 0, 100, 100, 0xFF0000);
  engine::Renderer r;
  // The smaller of 400 / 100 and 200 / 100 decides the scale. The stage becomes 200 wide, and the
  // remaining 200 is split between the two bars.
  r.render(stage, 400, 200);  // scale 2, bars 100 px wide left and right
  auto img = r.image();
  EXPECT_DOUBLE_EQ(r.scale(), 2);
  EXPECT_TRUE(near(rgbOf(img, 50, 100), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 350, 100), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 102, 2), {255, 0, 0}));
  EXPECT_TRUE(near(rgbOf(img, 297, 197), {255, 0, 0}));
  // The way back takes off the bar before dividing by the scale: (300 - 100) / 2 = 100 and 100 / 2
  // = 50.
  engine::Point p = r.toStage({300, 100});
  EXPECT_DOUBLE_EQ(p.x, 100);
  EXPECT_DOUBLE_EQ(p.y, 50);

  // The same renderer must adapt to a new size. Now the width limits the scale to 1, so the stage
  // takes y 100 to 200 and each bar is 100 high.
  r.render(stage, 100, 300);  // bars above and below
  img = r.image();
  EXPECT_TRUE(near(rgbOf(img, 50, 50), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 50, 250), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 50, 150), {255, 0, 0}));
}

}  // namespace
