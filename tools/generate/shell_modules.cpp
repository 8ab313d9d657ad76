// The start-up screens: the launcher with its preloader, the intro and the main menu.

#include <algorithm>
#include <string>

#include "art.h"
#include "content/unit_titles.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;

constexpr double kCentre = kStageWidth / 2;

// The launcher, the intro and the menu all take the title from here, so they show the same one,
// "English" when the course names none.
std::string courseTitle(const GenContext& ctx) {
  return ctx.lessons().course.value("title", std::string("English"));
}

// The launcher: the preloader's bar grows by one page per percent.
void launcher(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("launcher");
  SymbolBuilder& root = m.root("Launcher").className("Launcher");
  backdrop(root);
  root.place("mainScene_mc", "mainScene");

  const double barW = 400, barH = 28;
  // The page count has to match the loop below, which puts one bar on each page.
  SymbolBuilder& preloader = m.addSymbol("Preloader").pages(100);
  Shape track;
  track.line(3, colour::deepSea, 1)
      .fill(colour::mist, 1)
      .roundRect(-4, -4, barW + 8, barH + 8, barH, barH)
      .endFill();
  // The track is tied to no page, so it stays behind the bar throughout; it reaches 4 beyond the
  // full bar on each side.
  preloader.add().shape(track);
  // Each page holds just its own bar, 4 wide per percent: 100 on page 25 and the full 400 on page
  // 100.
  for (int percent = 1; percent <= 100; ++percent) {
    Shape bar;
    bar.noLine()
        .fill(colour::sea, 1)
        .roundRect(0, 0, barW * percent / 100, barH, barH, barH)
        .endFill();
    preloader.add().onPage(percent).shape(bar);
  }

  // The root above places this symbol by name before it is added, so the two names must stay
  // equal.
  SymbolBuilder& scene = m.addSymbol("mainScene").className("mainScene");
  scene.add().at(0, 250).text(label(courseTitle(ctx), 44, colour::deepSea, kStageWidth, 66));
  // The preloader's origin is the left end of its bar, so half the bar's width is taken off to
  // centre it.
  scene.place("preloader", "Preloader").at(kCentre - barW / 2, 380);
  scene.add("loadingTxt").at(0, 430).text(label("0%", 28, colour::ink, kStageWidth, 42));
}

// A small drawn scene for the intro: sky, sun, hills and an open book.
Shape introPicture(double w, double h) {
  // The origin is the picture's centre, with `l` and `t` its left and top edges, so scaling it
  // works from the middle.
  const double l = -w / 2, t = -h / 2;
  Shape s;
  s.noLine().fill(colour::sky, 1).roundRect(l, t, w, h, 40, 40).endFill();
  s.fill(colour::sun, 1).circle(l + w * 0.8, t + h * 0.25, 36).endFill();
  s.fill(colour::grass, 1).roundRect(l, t + h * 0.75, w, h * 0.25, 40, 40).endFill();
  s.fill(colour::leaf, 1).ellipse(l + 4, t + h * 0.55, w * 0.62, h * 0.42).endFill();
  s.fill(colour::grass, 1).ellipse(l + w * 0.4, t + h * 0.62, w * 0.6 - 4, h * 0.36).endFill();
  // The book: two pages and a spine.
  const double bw = w * 0.22, bh = h * 0.34, by = t + h * 0.42;
  // Both pages start and end at the top of the spine (x = 0), and their outer edges stand 10
  // higher, which makes the book look open. At 560 x 300 a page is 123.2 wide and 102 high, and
  // the spine runs from y = -14 to 88.
  s.line(3, colour::ink, 1).fill(colour::white, 1);
  s.moveTo(0, by + 10)
      .lineTo(-bw, by)
      .lineTo(-bw, by + bh)
      .lineTo(0, by + bh + 10)
      .lineTo(0, by + 10);
  s.moveTo(0, by + 10)
      .lineTo(bw, by)
      .lineTo(bw, by + bh)
      .lineTo(0, by + bh + 10)
      .lineTo(0, by + 10);
  s.endFill();
  s.line(2, colour::sea, 1);
  // Four lines at fifths of the page's height keep clear of its upper and lower edges. Their inner
  // ends are 8 lower, close to the slope of the pages.
  for (int row = 1; row <= 4; ++row) {
    const double y = by + row * bh / 5;
    s.moveTo(-bw + 14, y).lineTo(-14, y + 8).moveTo(14, y + 8).lineTo(bw - 14, y);
  }
  // A few letters floating up from the book.
  s.noLine().fill(colour::coral, 1).circle(-bw * 0.6, by - 30, 12).endFill();
  s.fill(colour::grape, 1).circle(0, by - 50, 10).endFill();
  s.fill(colour::orange, 1).circle(bw * 0.6, by - 30, 12).endFill();
  // The frame comes last, on the same outline as the sky, so that no hill paints over it.
  s.line(4, colour::deepSea, 1).roundRect(l, t, w, h, 40, 40);
  return s;
}

void intro(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("intro");
  m.root("Intro").place("mainIntro_mc", "MainIntro");

  SymbolBuilder& title = m.addSymbol("IntroTitle");
  {
    const double w = 640, h = 96;
    title.shape(card(-w / 2, -h / 2, w, h, colour::sun, colour::orange, h));
    title.add().at(-w / 2, -33).text(label(courseTitle(ctx), 44, colour::ink, w, 66));
  }

  buttonSymbol(m, "WebsiteButton", "Our website", 220, 56, buttonLook());
  buttonSymbol(m, "AboutUsButton", "About us", 220, 56, buttonLook());
  SymbolBuilder& contact = m.addSymbol("ContactPanel");
  contact.shape(card(-270, -44, 540, 88, colour::white, colour::sky, 44));
  // Two buttons 220 wide with centres 250 apart leave a gap of 30 between them.
  contact.place("website_mc", "WebsiteButton").at(-125, 0);
  contact.place("aboutus_mc", "AboutUsButton").at(125, 0);

  // Everything on the intro screen is put on page 1 and page 2 is left to loadingScreen. A part
  // added without onPage(1) would show on both.
  SymbolBuilder& main = m.addSymbol("MainIntro").className("MainIntro").pages(2);
  backdrop(main).onPage(1);
  // A vertical scale of 0 starts the picture flat, so it cannot be seen until that scale is
  // raised; it then opens from its middle line.
  main.add("intro_image").onPage(1).at(kCentre, 350).scale(1, 0).shape(introPicture(560, 300));
  main.place("introTitle", "IntroTitle").onPage(1).at(kCentre, 110);
  button(m, main, "skip_btn", "Start", kCentre, 578, 220, 64, accentLook(), "SkipButton").onPage(1);
  // The panel is in place from the start but fully transparent, so its alpha has to be raised
  // before it shows.
  main.place("countact_mc", "ContactPanel").onPage(1).at(kCentre, 690).alpha(0);
  loadingScreen(main, 2);
}

// A unit button: a card with the unit number in a badge (`txt`), the title (`unitTxt`) and a
// small picture of the unit's theme at its right end.
constexpr double kUnitPicture = 48, kUnitTitleX = 80;
// The menu measures titles with this width and the buttons draw them in it, so the two must agree.
// For a button of 460 it is 308; the 24 is a gap of 12 on each side of the picture. The picture's
// room is kept even when a unit has none.
double unitTitleWidth(double w) {
  return w - kUnitTitleX - kUnitPicture - 24;
}

void unitButtonSymbol(ModuleBuilder& m, int unit, const std::string& title,
                      const std::string& themePicture, double w, double h, double titleSize) {
  static const uint32_t edges[] = {colour::sea, colour::leaf, colour::coral, colour::grape,
                                   colour::orange};
  // The colours repeat after five units: unit 6 gets the colour of unit 1, which stands beside it
  // in the menu.
  const uint32_t edge = edges[(unit - 1) % 5];
  constexpr double kPicture = kUnitPicture, kTitleX = kUnitTitleX;
  SymbolBuilder& s = m.addSymbol("UnitButton" + std::to_string(unit));
  Shape shape = card(-w / 2, -h / 2, w, h, colour::white, edge, 24);
  shape.noLine().fill(edge, 1).circle(-w / 2 + 40, 0, 26).endFill();
  s.shape(shape);
  // The box covers the badge exactly: a circle of radius 26 around 40 runs from 14 to 66, hence
  // the offset of 14 and the width of 52.
  s.add("txt").at(-w / 2 + 14, -18).text(label(std::to_string(unit), 24, colour::white, 52, 36));
  const double titleW = unitTitleWidth(w);
  s.add("unitTxt")
      .at(-w / 2 + kTitleX, -17)
      .text(label(title, titleSize, colour::ink, titleW, 34, Text::Align::Left));
  if (!themePicture.empty()) picture(s, "", themePicture, w / 2 - 12 - kPicture / 2, 0, kPicture);
}

void menu(GenContext& ctx) {
  ModuleBuilder& m = ctx.module("menu");
  m.root("Menu").place("mainMenu_mc", "U1menu");

  SymbolBuilder& main = m.addSymbol("U1menu").className("U1menu").pages(2);
  backdrop(main).onPage(1);
  titleBanner(main, "", courseTitle(ctx), 20, 72).onPage(1);

  const double w = 460, h = 72;
  const auto& titles = courseware::content::unitTitles();
  // The title in the unit's lesson wins and the built-in table fills in for a missing one. `i`
  // counts from 0, units from 1.
  const auto titleOf = [&](int i) { return ctx.lessons().unit(i + 1).value("title", titles[i]); };
  // Every title at the size at which the longest fits, so that no unit's looks smaller.
  double titleSize = 22;
  for (int i = 0; i < 10; ++i)
    titleSize = std::min(titleSize, fittedSize(titleOf(i), unitTitleWidth(w), 22));
  for (int i = 0; i < 10; ++i) {
    unitButtonSymbol(m, i + 1, titleOf(i), ctx.lessons().unit(i + 1).value("themePicture", ""), w,
                     h, titleSize);
    // Instance names count from 0 and symbols from 1, so `btnUnit0` shows `UnitButton1`. Units 1
    // to 5 fill the left column and 6 to 10 the right; buttons 460 wide at 272 and 752 leave 20
    // between the columns, and rows 88 apart leave 16 between buttons 72 high.
    main.place("btnUnit" + std::to_string(i), "UnitButton" + std::to_string(i + 1))
        .onPage(1)
        .at(i < 5 ? 272 : 752, 150 + (i % 5) * 88);
  }

  const Look stories{colour::grape, 0x6A4BA8, colour::white, 26};
  const Look dictionary{colour::leaf, colour::grass, colour::white, 26};
  buttonSymbol(m, "StoriesButton", "Stories", 230, 66, stories, "txt");
  buttonSymbol(m, "DictionaryButton", "Dictionary", 230, 66, dictionary, "txt");
  buttonSymbol(m, "QuitButton", "Quit", 230, 66, alertLook(), "txt");
  // The instance names go on from the ten units, so 10, 11 and 12 are the stories, the dictionary
  // and quitting.
  main.place("btnUnit10", "StoriesButton").onPage(1).at(kCentre - 270, 652);
  main.place("btnUnit11", "DictionaryButton").onPage(1).at(kCentre, 652);
  main.place("btnUnit12", "QuitButton").onPage(1).at(kCentre + 270, 652);
  loadingScreen(main, 2);
}

}  // namespace

REGISTER_MODULES(shellModules, [](GenContext& ctx) {
  launcher(ctx);
  intro(ctx);
  menu(ctx);
});

}  // namespace gen
