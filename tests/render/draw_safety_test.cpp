// Drawing that cannot poison a frame: explicit direction controls are bounded before text
// reaches Pango, and sizes too small for Cairo to scale by are left out without a line.
#include "engine/backend/text_safety.h"
#include "render/probe.h"
#include "support/test_stage.h"

namespace {

using namespace render_test;

// RLO, LRI, PDF and PDI written as R, I, F and P, for reading.
std::string bidi(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == 'R') {
      out += "\u202E";
    } else if (c == 'I') {
      out += "\u2066";
    } else if (c == 'F') {
      out += "\u202C";
    } else if (c == 'P') {
      out += "\u2069";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(BidiNesting, ControlsBeyondTheBoundAreLeftOutWithTheirClosers) {
  struct Case {
    const char* what;
    const char* text;
    const char* kept;  // at a bound of 2
  };
  for (const Case& c : {
           Case{"plain text", "a b\nc", "a b\nc"},
           Case{"within the bound", "RaIbPF", "RaIbPF"},
           Case{"a third level left out with its closer", "RaRbRcFdFeF", "RaRbcdFeF"},
           Case{"an isolate beyond it left out with its PDI", "RaRbIcPF F", "RaRbcF F"},
           Case{"a PDF inside an isolate closes nothing", "RIaFFFRbP", "RIaFFFbP"},
           Case{"a PDI closes the embeddings above its isolate", "IRRaPRb", "IRaPRb"},
           Case{"a paragraph break starts again", "RRa\nRRb", "RRa\nRRb"},
           Case{"closers without openers are kept", "FPa", "FPa"},
       }) {
    bool cut = false;
    EXPECT_EQ(engine::boundedBidiNesting(bidi(c.text), 2, cut), bidi(c.kept)) << c.what;
    EXPECT_EQ(cut, std::string(c.text) != c.kept) << c.what;
  }
}

TEST(BidiNesting, RepeatedEmbeddingsInIsolatesStopAtTheBound) {
  // Each repetition nests two levels deeper: its PDF, inside the isolate, closes nothing.
  std::string text;
  for (int i = 0; i < 63; ++i) text += bidi("RaI bF");
  bool cut = false;
  const std::string kept = engine::boundedBidiNesting(text, 32, cut);
  EXPECT_TRUE(cut);
  size_t openers = 0;
  for (size_t at = kept.find("\u202E"); at != std::string::npos; at = kept.find("\u202E", at + 1))
    ++openers;
  for (size_t at = kept.find("\u2066"); at != std::string::npos; at = kept.find("\u2066", at + 1))
    ++openers;
  EXPECT_EQ(openers, 32u);
  EXPECT_EQ(kept.find("\u202C"), text.find("\u202C"));  // the kept PDFs stay where they were
}

TEST(DrawingSafety, SizesTooSmallToScaleByAreLeftOutAndTheFrameDraws) {
  struct Case {
    const char* what;
    double size, clipScale;
    bool picture;
  };
  for (const Case& c : {Case{"ellipse of 1e-200", 1e-200, 1, false},
                        Case{"ellipse of 1e-6 scaled 1e-6", 1e-6, 1e-6, false},
                        Case{"picture of 1e-170", 1e-170, 1, true},
                        Case{"picture of 1e-6 scaled 1e-6", 1e-6, 1e-6, true}}) {
    engine::Stage stage{stageOfSize(100, 100)};
    testing_support::DebugLines debug;
    auto tiny = engine::Clip::create(&stage, "tiny");
    if (c.picture) {
      engine::Picture p;
      p.file = FIXTURES_DIR "/render/app/star.png";
      p.width = p.height = c.size;
      tiny->setPicture(p);
    } else {
      tiny->graphics().beginFill(0x0000FF);
      tiny->graphics().drawEllipse(0, 0, c.size, c.size);
    }
    tiny->setScale(c.clipScale);
    stage.root().addChild(tiny);
    addBox(stage.root(), "after", 50, 50, 50, 50, 0xFF0000);
    engine::Renderer r;
    for (int frame = 0; frame < 3; ++frame) {
      stage.invalidate();
      r.render(stage, 100, 100);
    }
    EXPECT_TRUE(near(rgbOf(r.image(), 75, 75), Rgb{255, 0, 0})) << c.what;
    EXPECT_TRUE(debug.lines.empty()) << c.what << ": " << debug.lines.size() << " lines";
  }
}

}  // namespace
