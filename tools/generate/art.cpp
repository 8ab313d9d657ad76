/*
 * Builds the reusable drawn pieces of a screen as symbols and placed children. Most labelled or
 * glyph pieces pass through the same steps: a symbol name is formed, the module is asked whether
 * it already has that symbol, the shape and label are drawn if not, and the parent then gets a
 * placement of it. Slots, text panes, pictures, banners and backdrops skip the module and are
 * added straight to the parent. The state shared between calls is the module's set of symbols, so
 * a name must tell apart all that is drawn under it. Text is measured by estimate, from letter
 * counts and fixed ratios, without loading a font.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace gen::art {

namespace {

// A short stable name for a piece's symbol, from everything that makes it look different.
std::string pieceName(const std::string& kind, const std::string& key) {
  // Keys that agree in their readable part still get different names through the hash. It is
  // computed here rather than with std::hash, whose values may differ between library
  // implementations, so that the same key gives the same name everywhere.
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : key) {
    h ^= c;
    h *= 16777619u;
  }
  std::string readable;
  // Keeps the first twelve ASCII letters and digits and drops all else, so a label in another
  // script adds nothing here and is told apart by the hash. Short labels let the size show
  // through: "OK|120.000000x48.000000" gives "OK120000000x".
  for (unsigned char c : key) {
    if (readable.size() >= 12) break;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      readable += static_cast<char>(c);
  }
  // Eight hex digits and the terminating zero fit with room to spare.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(h));
  return kind + "_" + readable + "_" + buf;
}

// Each field of Look goes into the key. A field added to Look must be added here too, or pieces
// that differ in it alone would share one symbol.
std::string lookKey(const Look& l) {
  return hexColour(l.fill) + hexColour(l.edge) + hexColour(l.label) + std::to_string(l.fontSize);
}

// A label child centred on the origin of a piece of width w.
void centredLabel(SymbolBuilder& s, const std::string& name, const std::string& text, double w,
                  double size, uint32_t colour) {
  // The box is one and a half times the requested size, not the fitted one: at size 24 it is 36
  // high and runs from -18 to 18, even when a long text is drawn smaller.
  const double boxH = size * 1.5;
  s.add(name).at(-w / 2, -boxH / 2).text(label(text, fittedSize(text, w, size), colour, w, boxH));
}

// A card piece with its origin at the top left and a centred label; with a picture, the
// picture at the card's left end and the label centred in the rest.
SymbolBuilder& cardSymbol(ModuleBuilder& m, const std::string& kind, const std::string& text,
                          double w, double h, const Look& look, const std::string& emoji = "") {
  // The name covers text, picture, size and look, which is all that the drawing below depends on.
  const std::string name = pieceName(
      kind, text + "|" + emoji + "|" + std::to_string(w) + "x" + std::to_string(h) + lookKey(look));
  // An equal card made earlier is returned untouched; drawing on it again would add a second label
  // and picture to it.
  if (SymbolBuilder* s = m.findSymbol(name)) return *s;
  SymbolBuilder& s = m.addSymbol(name);
  s.shape(card(0, 0, w, h, look.fill, look.edge, 16));
  const double boxH = look.fontSize * 1.5;
  // The picture is a square a little lower than the card. For a 150 by 50 card it is 44 wide and
  // centred at x 28, the chip spans 4 to 52 around it, and the label gets the remaining 100 from x
  // 50 on.
  const double pictureW = emoji.empty() ? 0 : h - 6;
  if (!emoji.empty()) {
    // A pale chip under the picture, so that yellow and orange pictures (sun, ear, hand) stand
    // out on a coloured card.
    Shape chip;
    // The chip ignores the mouse, as the picture does, so a press on either reaches the card.
    chip.noLine().fill(colour::white, 0.85).roundRect(4, 4, pictureW + 4, h - 8, 10, 10).endFill();
    s.add().mouse(false).shape(chip);
    picture(s, "", emoji, 6 + pictureW / 2, h / 2, pictureW);
  }
  const double labelW = w - (emoji.empty() ? 0 : pictureW + 6);
  // Without a picture labelW is the full width and the label starts at 0. The text is fitted to
  // labelW, not to w, so a picture makes long words shrink sooner.
  s.add()
      .at(w - labelW, (h - boxH) / 2)
      .text(label(text, fittedSize(text, labelW, look.fontSize), look.label, labelW, boxH));
  return s;
}

}  // namespace

// Estimates the width instead of measuring it: nine letters across 100 at size 22 give floor(88 /
// 5.04) = 17, while three letters would allow 52 and so stay at 22. The width must exceed the
// margin for the result to be positive.
double fittedSize(const std::string& text, double width, double size) {
  constexpr double kMargin = 12;         // clear of the card's rounded edges
  constexpr double kWidePerSize = 0.56;  // a generous mean advance of bold Andika, per point
  std::size_t letters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++letters;  // count UTF-8 sequences, not bytes
  // An empty text fits at any size, and returning here avoids a division by zero.
  if (letters == 0) return size;
  return std::min(size, std::floor((width - kMargin) / (kWidePerSize * letters)));
}

// "Listen to the story" has 19 bytes, so its middle is 9; of the spaces at 6, 9 and 13 the second
// wins, giving "Listen to" and "the story". The chosen space is replaced by the line break.
std::string twoLines(const std::string& text) {
  const std::size_t middle = text.size() / 2;
  std::size_t best = std::string::npos;
  // The positions are unsigned, so each distance subtracts the smaller from the larger to keep
  // from wrapping round. The strict comparison keeps the earlier of two equally near spaces.
  for (std::size_t k = 0; k < text.size(); ++k)
    if (text[k] == ' ' &&
        (best == std::string::npos ||
         (k > middle ? k - middle : middle - k) < (best > middle ? best - middle : middle - best)))
      best = k;
  if (best == std::string::npos) return "";
  return text.substr(0, best) + "\n" + text.substr(best + 1);
}

// At size 20 this is 2 * 20 * 1.5 + 4 = 64.
double twoLineHeight(double size) {
  constexpr double kLineHeight = 1.5, kGutters = 4;  // Andika's lines, the field's gutters
  return 2 * size * kLineHeight + kGutters;
}

Look buttonLook() {
  return {colour::sea, colour::deepSea, colour::white, 24};
}
Look accentLook() {
  return {colour::sun, colour::orange, colour::ink, 24};
}
Look quietLook() {
  return {colour::white, colour::sea, colour::ink, 22};
}
Look itemLook() {
  return {colour::orange, 0xC9771E, colour::white, 22};
}
Look alertLook() {
  return {colour::coral, 0xC24845, colour::white, 24};
}

// The size is used as given: a caller whose text may be too long passes it through fittedSize
// first.
Text label(const std::string& text, double size, uint32_t colour, double width, double height,
           Text::Align align) {
  return Text(text)
      .font(kFont)
      .size(size)
      .colour(colour)
      .bold()
      .align(align)
      .box(width, height)
      .selectable(false);
}

namespace {

// How many pictures stand side by side in a run of emoji: a code point that joins, varies or
// tones the one before it (ZWJ sequences, presentation selectors, skin tones, keycaps, tags)
// adds none.
int picturesInRun(const std::string& emoji) {
  // Two ears in a row count as 2. A thumb with a skin tone counts as 1, and so do two people
  // linked by a ZWJ, because the joiner sets `joined` and the picture after it is passed over.
  int count = 0;
  bool joined = false;
  for (std::size_t i = 0; i < emoji.size();) {
    const auto lead = static_cast<unsigned char>(emoji[i]);
    // The lead byte gives the sequence length, and the mask below keeps its payload bits: 0x1F,
    // 0x0F and 0x07 for two, three and four bytes. F0 9F 91 82 thus becomes 0x1F442.
    const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? lead : lead & (0xFF >> (len + 1));
    // The second condition stops at the end of the string when the last sequence is cut short.
    for (std::size_t k = 1; k < len && i + k < emoji.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(emoji[i + k]) & 0x3F);
    i += len;
    const bool modifier = cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || cp == 0x20E3 ||
                          (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F);
    if (!modifier && !joined) ++count;
    joined = cp == 0x200D;
  }
  // picture() divides by this, so an empty string must not give 0.
  return std::max(count, 1);
}

}  // namespace

PlacementBuilder& picture(SymbolBuilder& parent, const std::string& name, const std::string& emoji,
                          double cx, double cy, double size) {
  // The face's line is about 1.17 em tall, so this point size fills the square's height; a run
  // of several pictures ("two ears") shares the square's width.
  const double points = size / 1.2 / picturesInRun(emoji);
  // The centre is turned into the top left corner of the square box. A size of 44 gives about 36.7
  // points for one picture and 18.3 for two.
  return parent.add(name)
      .at(cx - size / 2, cy - size / 2)
      .mouse(false)
      .text(
          Text(emoji).font(kPictureFont).size(points).centered().box(size, size).selectable(false));
}

// The shadow is drawn first so that the card covers all of it but the strip at the right and
// bottom. Shadow and outline both reach outside the given rectangle, which matters when cards
// stand close together.
Shape card(double x, double y, double w, double h, uint32_t fill, uint32_t edge, double corner) {
  Shape s;
  s.noLine().fill(colour::shadow, 0.12).roundRect(x + 3, y + 5, w, h, corner, corner).endFill();
  s.line(3, edge, 1).fill(fill, 1).roundRect(x, y, w, h, corner, corner).endFill();
  return s;
}

SymbolBuilder& buttonSymbol(ModuleBuilder& m, const std::string& symbolName,
                            const std::string& text, double w, double h, const Look& look,
                            const std::string& labelName) {
  // The name alone decides: under a name already in use, the text, size and look passed here are
  // ignored.
  if (SymbolBuilder* s = m.findSymbol(symbolName)) return *s;
  SymbolBuilder& s = m.addSymbol(symbolName);
  s.shape(card(-w / 2, -h / 2, w, h, look.fill, look.edge, h * 0.6));
  centredLabel(s, labelName, text, w, look.fontSize, look.label);
  return s;
}

PlacementBuilder& button(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                         const std::string& text, double cx, double cy, double w, double h,
                         const Look& look, const std::string& symbolName) {
  // A generated name changes with label, size or look, so differing buttons never have to be named
  // by hand. A caller's own symbolName bypasses this and has to be unique to one appearance.
  const std::string sym = symbolName.empty()
                              ? pieceName("Button", text + "|" + std::to_string(w) + "x" +
                                                        std::to_string(h) + lookKey(look))
                              : symbolName;
  buttonSymbol(m, sym, text, w, h, look);
  return parent.place(name, sym).at(cx, cy);
}

std::vector<PlacementBuilder*> buttonRow(ModuleBuilder& m, SymbolBuilder& parent,
                                         const std::string& prefix,
                                         const std::vector<std::string>& texts, double cx,
                                         double cy, double w, double h, double gap,
                                         const Look& look, int first) {
  // Half the distance between the first and last centres is taken off cx: three buttons 160 wide
  // with a gap of 20 around 512 stand at 332, 512 and 692. An empty list means zero columns, which
  // buttonGrid refuses by throwing.
  return buttonGrid(m, parent, prefix, texts, static_cast<int>(texts.size()),
                    cx - (texts.size() - 1) * (w + gap) / 2, cy, w, h, gap, 0, look, first);
}

std::vector<PlacementBuilder*> buttonGrid(ModuleBuilder& m, SymbolBuilder& parent,
                                          const std::string& prefix,
                                          const std::vector<std::string>& texts, int columns,
                                          double cx0, double cy0, double w, double h, double gapX,
                                          double gapY, const Look& look, int first) {
  // The column count is a divisor below.
  if (columns < 1) throw std::runtime_error("a button grid needs at least one column");
  std::vector<PlacementBuilder*> placed;
  for (size_t i = 0; i < texts.size(); ++i) {
    // With three columns, index 5 lands in column 2 of row 1. The number in the name follows the
    // index plus `first`, not the cell.
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    placed.push_back(&button(m, parent, prefix + std::to_string(first + static_cast<int>(i)),
                             texts[i], cx0 + col * (w + gapX), cy0 + row * (h + gapY), w, h, look));
  }
  return placed;
}

PlacementBuilder& item(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                       const std::string& text, double x, double y, double w, double h,
                       const Look& look, const std::string& emoji) {
  // The "Item" prefix keeps these symbols apart from the "Option" cards, which come from the same
  // cardSymbol. Only the symbol is shared; the name and position belong to this placement.
  return parent.place(name, cardSymbol(m, "Item", text, w, h, look, emoji).name()).at(x, y);
}

PlacementBuilder& slot(SymbolBuilder& parent, const std::string& name, double x, double y, double w,
                       double h) {
  // Uses the same corner value as cardSymbol, so an item of equal size placed at the same point
  // matches the slot's outline.
  Shape s;
  s.line(2, colour::sea, 0.8).fill(colour::mist, 1).roundRect(0, 0, w, h, 16, 16).endFill();
  return parent.add(name).at(x, y).shape(s);
}

PlacementBuilder& optionBox(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                            const std::string& text, double x, double y, double w, double h) {
  return parent.place(name, cardSymbol(m, "Option", text, w, h, quietLook()).name()).at(x, y);
}

PlacementBuilder& textPane(SymbolBuilder& parent, const std::string& name, const std::string& text,
                           double x, double y, double w, double h, double fontSize) {
  const double margin = 16;
  // The card starts at -16 so that the text itself sits at the child's origin. A pane at x 100 and
  // 400 wide therefore has its card from 84 to 516.
  Shape s = card(-margin, -margin, w + 2 * margin, h + 2 * margin, colour::white, colour::sky);
  Text t = Text(text)
               .font(kFont)
               .size(fontSize)
               .colour(colour::ink)
               .box(w, h)
               .multiline()
               .selectable(false);
  return parent.add(name).at(x, y).shape(s).text(t);
}

namespace {

// Coordinates are relative to the button's centre and multiplied by k, which is 1 at size 56.
Shape glyphShape(Glyph g, double size) {
  const double r = size / 2, k = size / 56;  // glyphs are drawn for a 56-pixel button
  Shape s;
  s.noLine().fill(colour::shadow, 0.12).circle(2, 4, r).endFill();
  s.line(3, colour::deepSea, 1).fill(colour::sea, 1).circle(0, 0, r).endFill();
  // This white fill stays open through the switch and is closed after it, so each case adds just
  // outlines.
  s.noLine().fill(colour::white, 1);
  switch (g) {
    case Glyph::Play:
      // The triangle runs from -8 to 14, which puts its centre of mass near 0 and makes it look
      // centred in the disc.
      s.moveTo(-8 * k, -13 * k).lineTo(14 * k, 0).lineTo(-8 * k, 13 * k).lineTo(-8 * k, -13 * k);
      break;
    case Glyph::Pause:
      s.rect(-11 * k, -12 * k, 8 * k, 24 * k).rect(3 * k, -12 * k, 8 * k, 24 * k);
      break;
    case Glyph::Stop:
      s.rect(-11 * k, -11 * k, 22 * k, 22 * k);
      break;
    // Both share the loudspeaker, a box and a cone ending at x 3, which leaves the right side free
    // for the sign drawn below.
    case Glyph::Mute:
    case Glyph::Sound:
      s.rect(-15 * k, -6 * k, 8 * k, 12 * k);
      s.moveTo(-7 * k, -6 * k)
          .lineTo(3 * k, -14 * k)
          .lineTo(3 * k, 14 * k)
          .lineTo(-7 * k, 6 * k)
          .lineTo(-7 * k, -6 * k);
      break;
  }
  s.endFill();
  // The cross and the sound wave are bare strokes, so they come after the fill has ended.
  if (g == Glyph::Mute) {
    s.line(3 * k, colour::white, 1).moveTo(7 * k, -6 * k).lineTo(16 * k, 6 * k);
    s.moveTo(16 * k, -6 * k).lineTo(7 * k, 6 * k);
  } else if (g == Glyph::Sound) {
    s.line(3 * k, colour::white, 1).moveTo(8 * k, -7 * k).lineTo(12 * k, 0).lineTo(8 * k, 7 * k);
  }
  return s;
}

// Each glyph needs a name of its own, because playerButton draws nothing when the name is already
// taken. The return after the switch is reached for a value outside the enum.
const char* glyphName(Glyph g) {
  switch (g) {
    case Glyph::Play:
      return "PlayButton";
    case Glyph::Pause:
      return "PauseButton";
    case Glyph::Stop:
      return "StopButton";
    case Glyph::Mute:
      return "MuteButton";
    case Glyph::Sound:
      return "SoundButton";
  }
  return "PlayButton";
}

}  // namespace

PlacementBuilder& playerButton(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                               Glyph glyph, double cx, double cy, double size) {
  // Size 56 gives "PlayButton56". The size is cut to whole pixels for the name.
  const std::string sym = std::string(glyphName(glyph)) + std::to_string(static_cast<int>(size));
  if (!m.hasSymbol(sym)) m.addSymbol(sym).shape(glyphShape(glyph, size));
  return parent.place(name, sym).at(cx, cy);
}

PlacementBuilder& arrowButton(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                              Arrow arrow, double cx, double cy, double size) {
  const std::string sym = std::string(arrow == Arrow::Back ? "BackArrow" : "NextArrow") +
                          std::to_string(static_cast<int>(size));
  if (!m.hasSymbol(sym)) {
    // One arrow serves both directions: d mirrors its x coordinates, so at size 64 the tip is at
    // 16 for Next and at -16 for Back.
    const double r = size / 2, d = arrow == Arrow::Back ? -1 : 1, k = size / 64;
    Shape s;
    s.noLine().fill(colour::shadow, 0.12).circle(2, 4, r).endFill();
    s.line(3, colour::orange, 1).fill(colour::sun, 1).circle(0, 0, r).endFill();
    s.noLine().fill(colour::ink, 1);
    s.moveTo(d * 16 * k, 0)
        .lineTo(-d * 4 * k, -16 * k)
        .lineTo(-d * 4 * k, -7 * k)
        .lineTo(-d * 16 * k, -7 * k)
        .lineTo(-d * 16 * k, 7 * k)
        .lineTo(-d * 4 * k, 7 * k)
        .lineTo(-d * 4 * k, 16 * k)
        .lineTo(d * 16 * k, 0);
    s.endFill();
    m.addSymbol(sym).shape(s);
  }
  return parent.place(name, sym).at(cx, cy);
}

PlacementBuilder& titleBanner(SymbolBuilder& parent, const std::string& name,
                              const std::string& title, double y, double h, uint32_t fill) {
  // The text box starts at the clip's origin, so the ribbon is drawn around it.
  const double margin = 40, w = kStageWidth - 2 * margin;
  // With h 72 the title is 34.56 points in a box 51.84 high, and top is -10.08, so the ribbon
  // reaches equally far above and below the text.
  const double size = h * 0.48, boxH = size * 1.5, top = -(h - boxH) / 2;
  Shape s;
  s.noLine().fill(colour::shadow, 0.12).roundRect(margin + 3, top + 5, w, h, h, h).endFill();
  s.line(3, colour::deepSea, 1).fill(fill, 1).roundRect(margin, top, w, h, h, h).endFill();
  // Subtracting top puts the ribbon's upper edge, not the text box, at y: for y 24 the child
  // itself sits at 34.08. The label spans the full stage width from x 0, which centres the title
  // on the stage.
  PlacementBuilder& p = parent.add(name).at(0, y - top).shape(s);
  p.text(label(title, size, colour::white, kStageWidth, boxH));
  return p;
}

PlacementBuilder& backdrop(SymbolBuilder& parent, uint32_t fill) {
  Shape s;
  s.noLine().fill(fill, 1).rect(0, 0, kStageWidth, kStageHeight).endFill();
  return parent.add().shape(s);
}

void loadingScreen(SymbolBuilder& parent, int page) {
  Shape s;
  s.noLine().fill(colour::paper, 1).rect(0, 0, kStageWidth, kStageHeight).endFill();
  s.fill(colour::sky, 1)
      .circle(kStageWidth / 2 - 40, 400, 12)
      .circle(kStageWidth / 2, 400, 12)
      .circle(kStageWidth / 2 + 40, 400, 12)
      .endFill();
  // Background and label are separate children, so each has to be tied to the page.
  parent.add().onPage(page).shape(s);
  parent.add().onPage(page).at(0, 320).text(label("Loading…", 34, colour::ink, kStageWidth, 50));
}

void feedbackPanels(ModuleBuilder& m, int wrongPages) {
  if (wrongPages < 6) throw std::runtime_error("the Wrong panel needs at least six pages");
  const double w = kPanelWidth, h = kPanelHeight;
  // Made before the Wrong panel that places it by name. Calling feedbackPanels again is harmless
  // to the symbols, but a different wrongPages has no effect once "Wrong" exists.
  buttonSymbol(m, "FeedbackClose", "OK", 120, 48, buttonLook());
  if (!m.hasSymbol("Good")) {
    // A low banner: it says the work is done without hiding it, and clears the word search's
    // grid, which stands just below that exercise's fixed panel point.
    SymbolBuilder& good = m.addSymbol("Good");
    Shape s = card(0, 0, w, kGoodHeight, colour::white, colour::leaf, 24);
    // A star before the words.
    const double cx = 38, cy = kGoodHeight / 2, r = 22, k = r / 26;
    // Outer points about 26 from the centre alternate with inner ones about 12 from it, clockwise
    // from the top; k scales them to a radius of 22.
    const double star[][2] = {{0, -26}, {8, -9},   {25, -8}, {12, 4},   {16, 21},
                              {0, 12},  {-16, 21}, {-12, 4}, {-25, -8}, {-8, -9}};
    s.line(2, colour::orange, 1)
        .fill(colour::sun, 1)
        .moveTo(cx + star[0][0] * k, cy + star[0][1] * k);
    for (const auto& pt : star) s.lineTo(cx + pt[0] * k, cy + pt[1] * k);
    // Returns to the first point so that the outline is closed as well as the fill.
    s.lineTo(cx + star[0][0] * k, cy + star[0][1] * k).endFill();
    good.shape(s);
    good.add().at(64, (kGoodHeight - 46) / 2).text(label("Well done!", 30, colour::grass, 170, 46));
    buttonSymbol(m, "FeedbackCloseSmall", "OK", 80, 44, buttonLook());
    // The banner's parts stand side by side: the star up to about 59, the label from 64 to 234 and
    // the button, centred at 284, from 244 to 324.
    good.place("exitTry", "FeedbackCloseSmall").at(w - 56, kGoodHeight / 2);
  }
  if (!m.hasSymbol("Wrong")) {
    // Children added without onPage, the title and the close button, are not tied to a single
    // page; just the line of text changes.
    SymbolBuilder& wrong = m.addSymbol("Wrong").pages(wrongPages);
    wrong.shape(card(0, 0, w, h, colour::white, colour::coral, 28));
    wrong.add().at(0, 28).text(label("Not quite!", 34, colour::coral, w, 50));
    // With eight pages, page 2 says "try 1", page 7 says "try 6" and page 8 says "Keep trying!".
    for (int page = 1; page <= wrongPages; ++page) {
      // The last page stays shown at every later try, so it names no number.
      const std::string line = page == 1 ? "Try again"
                               : page == wrongPages
                                   ? "Keep trying!"
                                   : "Try again (try " + std::to_string(page - 1) + ")";
      wrong.add().onPage(page).at(0, 86).text(label(line, 26, colour::ink, w, 40));
    }
    wrong.place("exitTry", "FeedbackClose").at(w / 2, h - 36);
  }
}

}  // namespace gen::art
