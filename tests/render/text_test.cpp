// Text fields as pixels: typeface fallback, format, alignment, wrapping, box, caret, selection.
#include "render/probe.h"

namespace {

using namespace render_test;
using engine::Clip;
using engine::TextFormat;

// Puts a text field on a 200 by 80 stage, renders it and judges the pixels largely by measure: how
// much ink there is, where its centre lies and how far down it reaches. Ink is a pixel whose three
// channel differences from white add up to more than 40. Several tests change a setting on the
// same field and draw again, so that the earlier image is the yardstick for the later one.
const Rgb kWhite{255, 255, 255};

class TextTest : public ::testing::Test {
 protected:
  engine::Stage stage{stageOfSize(200, 80)};

  // Takes the format by value, so a later change to the caller's copy shows only after another
  // setFormat().
  engine::ClipPtr field(const std::string& text, TextFormat format, double w = 200, double h = 80) {
    auto c = Clip::create(&stage, "field");
    c->textField().setFormat(format);
    c->textField().setSize(w, h);
    c->textField().setText(text);
    stage.root().addChild(c);
    return c;
  }
  engine::Image draw() { return renderImage(stage, 200, 80); }
  int ink(const engine::Image& img) { return inkIn(img, 0, 0, img.width, img.height, kWhite); }
  // Mean column of the ink.
  double inkCentreX(const engine::Image& img) {
    // A column weighs as much as it has ink pixels, so a tall stroke pulls the mean more than a
    // dot; a blank image gives -1.
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (inkIn(img, x, y, x + 1, y + 1, kWhite) > 0) {
          sum += x;
          ++n;
        }
    return n ? sum / n : -1;
  }
  // Scans upwards from the bottom row, so the first row with ink is the lowest; -1 means no ink.
  int lowestInkRow(const engine::Image& img) {
    for (int y = img.height - 1; y >= 0; --y)
      if (inkIn(img, 0, y, img.width, y + 1, kWhite) > 0) return y;
    return -1;
  }
};

TEST_F(TextTest, MissingTypefaceFallsBackToAndikaNotToBoxes) {
  TextFormat f;
  f.size = 30;
  f.bold = true;
  f.font = "Sassoon Infant Std";
  auto c = field("Hello cat", f);
  auto sassoon = draw();
  f.font = "Andika";
  c->textField().setFormat(f);
  auto andika = draw();
  f.font = "DejaVu Serif";
  c->textField().setFormat(f);
  auto other = draw();

  // Two blank images would be equal as well, so ink is checked first; the third typeface shows
  // that the font name has an effect at all.
  EXPECT_GT(ink(sassoon), 300) << "the text has ink";
  EXPECT_EQ(sassoon.pixels, andika.pixels) << "drawn in Andika";
  EXPECT_NE(other.pixels, andika.pixels) << "another face draws differently";
}

TEST_F(TextTest, ColourSizeAndWeightOfTheFormat) {
  TextFormat f;
  f.size = 20;
  f.color = 0xFF0000;
  auto c = field("Mmmm", f);
  auto regular = draw();
  bool red = false;
  // Glyph edges blend with the background, so one pixel close to pure red is enough.
  for (uint32_t p : regular.pixels) red = red || near(rgbOf(p), {255, 0, 0}, 10);
  EXPECT_TRUE(red) << "solid ink is the format's colour";

  f.bold = true;
  c->textField().setFormat(f);
  EXPECT_GT(ink(draw()), ink(regular) * 11 / 10) << "bold has more ink";
  f.bold = false;
  f.size = 40;
  c->textField().setFormat(f);
  EXPECT_GT(ink(draw()), ink(regular) * 3) << "twice the size, about four times the ink";
}

TEST_F(TextTest, AlignmentPlacesTheLineInTheBox) {
  TextFormat f;
  f.size = 20;
  auto c = field("abc", f);
  const double left = inkCentreX(draw());
  f.align = TextFormat::Align::Center;
  c->textField().setFormat(f);
  const double centre = inkCentreX(draw());
  f.align = TextFormat::Align::Right;
  c->textField().setFormat(f);
  const double right = inkCentreX(draw());
  // The limits mirror each other about column 100: a line of width w is centred at w / 2 or 200 -
  // w / 2, so both hold for w below 60.
  EXPECT_LT(left, 30);
  EXPECT_NEAR(centre, 100, 4);
  EXPECT_GT(right, 170);
}

TEST_F(TextTest, MultilineWrapsInsideTheBoxAndSingleLineIsCut) {
  TextFormat f;
  f.size = 16;
  const std::string words = "one two three four five six seven eight nine ten";
  auto c = field(words, f, 120, 80);
  auto single = draw();
  EXPECT_LT(lowestInkRow(single), 25) << "one line";
  // The box ends at 120 while the stage goes on to 200, so text running past its field would show
  // here.
  EXPECT_EQ(inkIn(single, 121, 0, 200, 80, kWhite), 0) << "nothing drawn outside the box";

  c->textField().setMultiline(true);
  auto wrapped = draw();
  EXPECT_GT(lowestInkRow(wrapped), 45) << "several lines";
  EXPECT_EQ(inkIn(wrapped, 121, 0, 200, 80, kWhite), 0);
}

TEST_F(TextTest, BorderAndBackground) {
  auto c = field("", TextFormat{}, 100, 40);
  c->setPosition(10, 10);
  c->textField().setBackground(true, 0xFFFF00);
  c->textField().setBorder(true, 0x0000FF);
  auto img = draw();
  EXPECT_TRUE(near(rgbOf(img, 60, 30), {255, 255, 0}));
  EXPECT_TRUE(near(rgbOf(img, 10, 30), {0, 0, 255}, 30));
  // The field spans 10 to 110, so column 109 is its last: the border lies within the box.
  EXPECT_TRUE(near(rgbOf(img, 109, 30), {0, 0, 255}, 30));
  EXPECT_TRUE(near(rgbOf(img, 60, 5), kWhite));
}

TEST_F(TextTest, FocusedInputFieldShowsItsCaretWhereTyped) {
  auto c = field("", TextFormat{}, 200, 40);
  c->textField().setInput(true);
  EXPECT_EQ(ink(draw()), 0) << "no caret without the focus";

  stage.setFocus(c.get());
  auto empty = draw();
  EXPECT_GT(inkIn(empty, 0, 0, 6, 40, kWhite), 10) << "caret at the start";

  c->textField().typeText("abc");
  auto typed = draw();
  EXPECT_EQ(inkIn(typed, 0, 0, 1, 40, kWhite), 0);
  int caretColumn = -1;  // the rightmost ink column is the caret's
  // Stops at the first column from the right with more than 10 ink pixels; if there is none, -1
  // fails the check below.
  for (int x = 199; x >= 0 && caretColumn < 0; --x)
    if (inkIn(typed, x, 0, x + 1, 40, kWhite) > 10) caretColumn = x;
  EXPECT_GT(caretColumn, 20);
  EXPECT_LT(caretColumn, 50);
}

TEST_F(TextTest, SelectionIsHighlighted) {
  auto c = field("hello", TextFormat{}, 200, 40);
  c->textField().setInput(true);
  auto highlighted = [](const engine::Image& img) {
    int n = 0;
    for (uint32_t p : img.pixels) n += near(rgbOf(p), {0x99, 0xC8, 0xFF}, 4) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(highlighted(draw()), 0) << "no focus, no selection";
  stage.setFocus(c.get());
  EXPECT_GT(highlighted(draw()), 50) << "entering the field selects its text";
  // Placing the caret drops the selection made on entering the field, so the highlight counted
  // after select() is a new one.
  c->textField().setCaret(5);
  EXPECT_EQ(highlighted(draw()), 0);
  c->textField().select(1, 4);
  EXPECT_GT(highlighted(draw()), 50);
}

}  // namespace
