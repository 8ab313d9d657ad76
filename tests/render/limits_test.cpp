// Drawing within bounds: a clip placed beyond the drawing limits is left out (reported once)
// and the rest of the frame still draws; a module's decoded pictures go when it unloads.
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/module_slot.h"
#include "render/probe.h"
#include "support/test_stage.h"

namespace {

using namespace render_test;

const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

TEST(DrawingLimits, AClipBeyondThemIsNotDrawnAndTheRestOfTheFrameIs) {
  struct Case {
    const char* what;
    double scale, x, parentScale;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{"scale 1e300", 1e300, 0, 1}, Case{"scale -1e200", -1e200, 0, 1},
                        Case{"scale 1e40", 1e40, 0, 1}, Case{"scale 1e15", 1e15, 0, 1},
                        Case{"scale not a number", nan, 0, 1}, Case{"x 1e300", 1, 1e300, 1},
                        Case{"scales of 100 inside 100", 100, 0, 100}}) {
    engine::Stage stage{stageOfSize(100, 100)};
    testing_support::DebugLines debug;
    auto parent = engine::Clip::create(&stage, "parent");
    parent->setScale(c.parentScale);
    stage.root().addChild(parent);
    auto huge = addBox(*parent, "huge", 0, 0, 40, 40, 0x0000FF);
    huge->setScale(c.scale);
    huge->setX(c.x);
    addBox(stage.root(), "after", 50, 50, 50, 50, 0xFF0000);
    engine::Renderer r;
    for (int frame = 0; frame < 3; ++frame) {
      stage.invalidate();
      r.render(stage, 100, 100);
    }
    const engine::Image img = r.image();
    EXPECT_TRUE(near(rgbOf(img, 75, 75), kRed)) << c.what << ": the rest of the frame is lost";
    EXPECT_TRUE(near(rgbOf(img, 10, 10), kWhite)) << c.what;
    EXPECT_EQ(debug.lines.size(), 1u) << c.what;
    EXPECT_EQ(stage.hitTest({10, 10}), nullptr) << c.what << ": what is not drawn takes no hits";
  }
}

TEST(DrawingLimits, ScalesAndSizesWithinThemDraw) {
  engine::Stage stage{stageOfSize(100, 100)};
  testing_support::DebugLines debug;
  auto big = addBox(stage.root(), "big", 0, 0, 1, 1, 0x0000FF);
  big->setScale(500);  // a 1-unit box made 500 times larger: within the limit
  auto tiny = addBox(stage.root(), "tiny", 0, 0, 100, 100, 0xFF0000);
  tiny->setScale(1e-9);  // too small to see: left out without a line
  const engine::Image img = renderImage(stage, 100, 100);
  EXPECT_TRUE(near(rgbOf(img, 50, 50), kBlue));
  EXPECT_TRUE(debug.lines.empty());
}

// A module of one picture, in a slot: the pixels decoded for it live in the module's cache,
// which goes once the slot has unloaded it.
TEST(PictureCache, DecodedPicturesGoWithTheirModule) {
  testing_support::TempAppFolder app;
  std::filesystem::copy_file(FIXTURES_DIR "/render/app/star.png",
                             std::filesystem::path(app.path()) / "star.png");
  app.write("pictures.json",
            R"({"root":"P","symbols":[{"name":"P","children":[
                {"name":"pic","picture":{"file":"star.png","width":48,"height":48}}]}]})");
  engine::Stage stage{engine::StageConfig{app.path(), nullptr, nullptr, 100, 100}};
  auto slot = engine::ModuleSlot::create(&stage);
  stage.dispatch([&] { stage.root().addChild(slot); });
  slot->load("pictures");
  stage.tick();
  stage.tick();
  ASSERT_TRUE(slot->content());
  engine::ClipPtr pic = slot->content()->child("pic");
  ASSERT_TRUE(pic && pic->picture() && pic->picture()->cache);
  std::weak_ptr<engine::PictureCache> cache = pic->picture()->cache;
  pic.reset();
  engine::Renderer r;
  r.render(stage, 100, 100);
  EXPECT_TRUE(near(rgbOf(r.image(), 24, 24), {255, 204, 0}, 4)) << "the picture is drawn";
  std::shared_ptr<void> decoded;
  ASSERT_TRUE(cache.lock()->find(app.path() + "/star.png", decoded) && decoded);
  decoded.reset();
  stage.dispatch([&] { slot->unload(); });
  stage.tick();
  r.render(stage, 100, 100);
  EXPECT_TRUE(cache.expired()) << "the module's pictures outlive it";
}

}  // namespace
