#pragma once
// The course's look: one palette, one typeface and a few ready-made pieces (buttons, items and
// slots, option boxes, text panes, player and arrow buttons, banners, feedback panels), so a
// screen's children are placed in a few lines and every screen looks alike.
//
// Origins: buttons (labelled, player, arrow) have theirs at their centre, so they grow and
// shrink about it; items, slots, option boxes, text panes and panels have theirs at the top
// left, so an item moved to a slot's x and y covers the slot exactly.

#include <cstdint>
#include <string>
#include <vector>

#include "module_builder.h"

namespace gen::art {

constexpr const char* kFont = "Andika";
// Pictures are colour emoji, drawn as text in this face (SIL Open Font License).
constexpr const char* kPictureFont = "Noto Color Emoji";
constexpr double kStageWidth = 1024;
constexpr double kStageHeight = 768;

namespace colour {
constexpr uint32_t ink = 0x2E3A59;    // text and outlines
constexpr uint32_t paper = 0xFFF8E7;  // page background
constexpr uint32_t white = 0xFFFFFF;
constexpr uint32_t sky = 0xBDE4F8;
constexpr uint32_t sea = 0x3A86FF;
constexpr uint32_t deepSea = 0x1F5FBF;
constexpr uint32_t sun = 0xFFC94D;
constexpr uint32_t orange = 0xF4A03A;
constexpr uint32_t coral = 0xEF6F6C;
constexpr uint32_t leaf = 0x6CC551;
constexpr uint32_t grass = 0x3F9E4D;
constexpr uint32_t grape = 0x8E6CCF;
constexpr uint32_t mist = 0xE4E9F2;  // quiet fills: slots, tracks
constexpr uint32_t shadow = 0x000000;
}  // namespace colour

// The colours and label size of a piece.
struct Look {
  uint32_t fill;
  uint32_t edge;
  uint32_t label;
  double fontSize;
};
Look buttonLook();  // blue, white label: navigation and actions
Look accentLook();  // yellow, dark label: check, again and other exercise buttons
Look quietLook();   // white card, dark label: options and menu entries
Look itemLook();    // orange card: things the pupil drags
Look alertLook();   // coral: quit and close

// The label size, at most `size`, at which one line of bold `text` fits across `width` with a
// small margin, so that long words shrink instead of running over their card's edges.
double fittedSize(const std::string& text, double width, double size);
// `text` on two lines, broken at the space nearest its middle ("" when it has no space), and
// the height of a box that holds two such lines at `size` points.
std::string twoLines(const std::string& text);
double twoLineHeight(double size);
// A label in the course's typeface, bold, in a box of the given size.
Text label(const std::string& text, double size, uint32_t colour, double width, double height,
           Text::Align align = Text::Align::Center);
// A rounded card with an outline and a soft shadow, drawn at (x, y, w, h).
Shape card(double x, double y, double w, double h, uint32_t fill, uint32_t edge,
           double corner = 20);

// A labelled button symbol (rounded card and centred label) with its origin at its centre.
// Its label child is named `labelName`, or left unnamed when that is empty. Made once per
// symbol name; a later call with the same name returns the first one.
SymbolBuilder& buttonSymbol(ModuleBuilder& m, const std::string& symbolName,
                            const std::string& text, double w, double h,
                            const Look& look = buttonLook(), const std::string& labelName = "");
// Places a labelled button centred at (cx, cy). Its symbol is shared by every button of the
// module with the same label, size and look, unless `symbolName` names one.
PlacementBuilder& button(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                         const std::string& text, double cx, double cy, double w = 160,
                         double h = 56, const Look& look = buttonLook(),
                         const std::string& symbolName = "");
// A row of buttons named prefix + (first + i), centred as a whole on (cx, cy).
std::vector<PlacementBuilder*> buttonRow(ModuleBuilder& m, SymbolBuilder& parent,
                                         const std::string& prefix,
                                         const std::vector<std::string>& texts, double cx,
                                         double cy, double w, double h, double gap,
                                         const Look& look = buttonLook(), int first = 0);
// A grid of buttons filled row by row; the first cell is centred at (cx0, cy0).
std::vector<PlacementBuilder*> buttonGrid(ModuleBuilder& m, SymbolBuilder& parent,
                                          const std::string& prefix,
                                          const std::vector<std::string>& texts, int columns,
                                          double cx0, double cy0, double w, double h, double gapX,
                                          double gapY, const Look& look = buttonLook(),
                                          int first = 0);

// A draggable item: a card with a word (and the word's picture, when `emoji` names one),
// origin at its top left.
PlacementBuilder& item(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                       const std::string& text, double x, double y, double w = 150, double h = 50,
                       const Look& look = itemLook(), const std::string& emoji = "");
// An empty slot an item of the same size fits on: a plain child, origin at its top left.
PlacementBuilder& slot(SymbolBuilder& parent, const std::string& name, double x, double y,
                       double w = 150, double h = 50);
// An answer option: a white card with its text, origin at its top left.
PlacementBuilder& optionBox(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                            const std::string& text, double x, double y, double w = 220,
                            double h = 50);
// A card with a multi-line text, origin at the text's top left (the card has a margin).
PlacementBuilder& textPane(SymbolBuilder& parent, const std::string& name, const std::string& text,
                           double x, double y, double w, double h, double fontSize = 22);

// A colour picture: one emoji (or a short run of them, side by side and smaller, for "two
// ears") in the picture face, filling a square of side `size` centred on (cx, cy). It takes no
// mouse input, so a press goes to whatever lies beneath it: the card it decorates, or the item
// it sits on.
PlacementBuilder& picture(SymbolBuilder& parent, const std::string& name, const std::string& emoji,
                          double cx, double cy, double size);

enum class Glyph { Play, Pause, Stop, Mute, Sound };
// A round player button with its glyph, origin at its centre.
PlacementBuilder& playerButton(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                               Glyph glyph, double cx, double cy, double size = 56);

enum class Arrow { Back, Next };
// A round arrow button for turning pages, origin at its centre.
PlacementBuilder& arrowButton(ModuleBuilder& m, SymbolBuilder& parent, const std::string& name,
                              Arrow arrow, double cx, double cy, double size = 64);

// A ribbon across the stage with a centred title: a plain child at (0, y).
PlacementBuilder& titleBanner(SymbolBuilder& parent, const std::string& name,
                              const std::string& title, double y = 24, double h = 72,
                              uint32_t fill = colour::sea);
// The page background over the whole stage: an unnamed plain child.
PlacementBuilder& backdrop(SymbolBuilder& parent, uint32_t fill = colour::paper);
// A plain "Loading…" screen over the whole stage, on one page of `parent`.
void loadingScreen(SymbolBuilder& parent, int page);

// The feedback panels every exercise module holds, made once per module:
//   Good:  one page, a low banner (kGoodHeight) "Well done!", with the close button `exitTry`;
//   Wrong: `wrongPages` pages (at least 6), `exitTry` on all of them, page n saying which
//          try it is ("Try again (try n-1)"; page 1 just "Try again"), the last page, which
//          every later try shows too, "Keep trying!".
constexpr double kPanelWidth = 340;
constexpr double kPanelHeight = 210;  // the Wrong panel; Good is lower
constexpr double kGoodHeight = 66;
// A panel's bounds reach past its card: the outline (1.5) and the shadow (3 right, 5 down, as
// every card's); kPanelGap keeps it clear of what it stands beside.
constexpr double kPanelBoundsW = kPanelWidth + 4.5, kPanelBoundsH = kPanelHeight + 6.5;
constexpr double kShadowDrop = 5, kShadowRight = 3, kPanelGap = 6;
// The top of the page-turn buttons (centred at y 716, 32 in radius, with their outline), which
// the panels must leave free.
constexpr double kTurnTop = 716 - 32 - 1.5;
void feedbackPanels(ModuleBuilder& m, int wrongPages = 8);

}  // namespace gen::art
