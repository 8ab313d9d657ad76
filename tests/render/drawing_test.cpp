// Vector graphics and pictures as pixels.
#include "render/probe.h"
#include "support/test_stage.h"

namespace {

using namespace render_test;
using engine::Clip;

// Draws shapes or a picture on one clip, renders the stage to an image and compares single pixels
// with expected colours. Stage and image are both 100 by 100, so at clip scale 1 a drawing
// coordinate is also a pixel position, and pixel (x, y) covers x to x + 1 and y to y + 1. Shapes
// gather in the clip's Graphics until draw() turns them into pixels.
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlack{0, 0, 0};

class DrawingTest : public ::testing::Test {
 protected:
  // Member order matters: the initialiser of clip uses stage, and g refers into clip, so they must
  // be built in this order.
  engine::Stage stage{stageOfSize(100, 100)};
  engine::ClipPtr clip = [this] {
    auto c = Clip::create(&stage, "drawing");
    stage.root().addChild(c);
    return c;
  }();
  engine::Graphics& g = clip->graphics();
  engine::Image draw() { return renderImage(stage, 100, 100); }
};

TEST_F(DrawingTest, FillAppliesToTheShapesUntilEndFill) {
  g.lineStyle(2, 0x000000);
  g.beginFill(0xFF0000);
  g.drawRect(5, 5, 40, 40);
  g.endFill();
  g.drawRect(55, 55, 40, 40);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 25, 25), kRed));
  EXPECT_TRUE(near(rgbOf(img, 75, 75), kWhite)) << "after endFill only the outline is drawn";
  EXPECT_TRUE(near(rgbOf(img, 55, 75), kBlack)) << "outline";
  // The 2 px stroke is centred on x = 5 and covers 4 to 6, half of it over the fill, so black
  // shows the stroke on top.
  EXPECT_TRUE(near(rgbOf(img, 5, 25), kBlack)) << "outline over the fill";
}

TEST_F(DrawingTest, RoundedRectangleHasRoundCornersOfTheEllipseSize) {
  g.beginFill(0xFF0000);
  g.drawRoundRect(10, 10, 80, 80, 40, 40);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 12, 12), kWhite)) << "corner cut away";
  EXPECT_TRUE(near(rgbOf(img, 50, 11), kRed)) << "straight edge";
  EXPECT_TRUE(near(rgbOf(img, 11, 50), kRed));
  // Ellipse size 40 means radius 20 round (30, 30): this pixel's centre is about 16 away, that of
  // (12, 12) about 25. With 40 taken as the radius, this pixel would be white.
  EXPECT_TRUE(near(rgbOf(img, 18, 18), kRed)) << "inside the corner arc";
}

TEST_F(DrawingTest, EllipseFillsInsideItsBoxOnly) {
  g.beginFill(0xFF0000);
  g.drawEllipse(10, 30, 80, 40);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 50, 50), kRed));
  EXPECT_TRUE(near(rgbOf(img, 12, 32), kWhite));
  EXPECT_TRUE(near(rgbOf(img, 50, 25), kWhite));
}

TEST_F(DrawingTest, StrokesHaveRoundCapsAndTheirWidth) {
  g.lineStyle(10, 0x000000);
  g.moveTo(20, 50);
  g.lineTo(80, 50);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 50, 46), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 50, 57), kWhite));
  EXPECT_TRUE(near(rgbOf(img, 17, 50), kBlack)) << "the round cap reaches past the end";
  // A square cap would cover 15 to 20 by 45 to 55 and blacken this pixel; the circle of radius 5
  // only touches its corner.
  EXPECT_TRUE(near(rgbOf(img, 16, 45), kWhite, 8)) << "but is round, not square";
}

TEST_F(DrawingTest, LinePathWithAFillIsFilledAsAPolygon) {
  g.beginFill(0xFF0000);
  g.moveTo(10, 10);
  g.lineTo(90, 10);
  g.lineTo(10, 90);
  // Only two edges are drawn; the fill closes the third, back to (10, 10).
  g.endFill();
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 20, 20), kRed));
  EXPECT_TRUE(near(rgbOf(img, 80, 80), kWhite));
}

TEST_F(DrawingTest, LineStyleChangesApplyToLaterSegmentsOnly) {
  g.lineStyle(4, 0xFF0000);
  g.moveTo(10, 20);
  g.lineTo(90, 20);
  g.lineStyle(4, 0x0000FF);
  g.moveTo(10, 60);
  g.lineTo(90, 60);
  g.noLine();
  g.moveTo(10, 80);
  g.lineTo(90, 80);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 50, 20), kRed));
  EXPECT_TRUE(near(rgbOf(img, 50, 60), {0, 0, 255}));
  EXPECT_TRUE(near(rgbOf(img, 50, 80), kWhite)) << "no line style: nothing drawn";
}

TEST_F(DrawingTest, LinesScaleWithTheClip) {
  g.lineStyle(2, 0x000000);
  g.moveTo(0, 25);
  g.lineTo(50, 25);
  clip->setScale(2);  // a 4 px line along y = 50
  auto img = draw();
  // The 4 px cover rows 48 to 51; an unscaled 2 px width would leave row 48 white.
  EXPECT_TRUE(near(rgbOf(img, 50, 48), kBlack));
  EXPECT_TRUE(near(rgbOf(img, 50, 53), kWhite));
}

TEST_F(DrawingTest, PictureIsDrawnAtItsGivenSize) {
  // star.png: 24 x 24, blue with a yellow disc in the middle.
  clip->setPicture(engine::Picture{FIXTURES_DIR "/render/app/star.png", 48, 48, true, nullptr});
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 24, 24), {255, 204, 0}, 4));
  EXPECT_TRUE(near(rgbOf(img, 2, 2), {51, 102, 204}, 4));
  EXPECT_TRUE(near(rgbOf(img, 46, 46), {51, 102, 204}, 4));
  EXPECT_TRUE(near(rgbOf(img, 52, 52), kWhite));
}

TEST_F(DrawingTest, MissingOrBrokenPictureDrawsNothingAndIsReportedOnce) {
  for (const char* file : {"/render/app/broken.png", "/render/no-such-picture.png"}) {
    testing_support::DebugLines debug;
    clip->setPicture(engine::Picture{std::string(FIXTURES_DIR) + file, 40, 40, true, nullptr});
    addBox(stage.root(), "after", 50, 50, 50, 50, 0xFF0000);
    // One Renderer draws both frames, where draw() would make a new one per call; a report
    // repeated in the second frame would make two lines.
    engine::Renderer r;
    r.render(stage, 100, 100);
    stage.invalidate();
    r.render(stage, 100, 100);
    auto img = r.image();
    EXPECT_TRUE(near(rgbOf(img, 20, 20), kWhite)) << file;
    EXPECT_TRUE(near(rgbOf(img, 75, 75), kRed)) << "the rest still draws: " << file;
    EXPECT_EQ(debug.lines.size(), 1u) << file;
  }
}

}  // namespace
