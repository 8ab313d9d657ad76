// The five story modules: the story player's container `container_mc` with its story pages
// (an illustrated scene, the narrated text and the narration buttons), the vocabulary button
// on the last story page and the vocabulary page (each word beside its picture) with the story
// button. The page counts are the story table's (src/content/player_rows).
//
// A page's scene is drawn from its lesson entry: "backdrop" ("day", the default, "night" or
// "room") and "scene", the pictures placed on it, each {"picture": emoji, "x", "y", "size"}
// in the scene's own pixels (kSceneW x kSceneH, y downwards, x and y the picture's centre).

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/player_rows.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

constexpr double kSceneX = 112, kSceneY = 120, kSceneW = 800, kSceneH = 280;
constexpr uint32_t kNightSky = 0x2B3A67, kNightHill = 0x24553A;
constexpr uint32_t kWall = 0xFBE3C8, kFloor = 0xC98F5A;

// A room for the scenes indoors: a wall, a floor and a window.
Shape roomBackdrop() {
  const double w = kSceneW, h = kSceneH, floorY = h * 0.72;
  Shape s = card(0, 0, w, h, kWall, colour::sea, 24);
  s.noLine().fill(kFloor, 1).moveTo(3, floorY).lineTo(w - 3, floorY).lineTo(w - 3, h - 12);
  s.lineTo(w - 12, h - 3).lineTo(12, h - 3).lineTo(3, h - 12).lineTo(3, floorY).endFill();
  s.line(4, colour::white, 1).fill(colour::sky, 1).rect(w - 190, 34, 120, 100).endFill();
  s.moveTo(w - 130, 34).lineTo(w - 130, 134).moveTo(w - 190, 84).lineTo(w - 70, 84);
  return s;
}

// An outdoor scene: sky, a hill and, by day, a sun that moves along the pages.
Shape outdoorBackdrop(int story, int page, bool night) {
  static const uint32_t hills[] = {colour::leaf, colour::grass, colour::orange, colour::grape,
                                   colour::coral};
  const double w = kSceneW, h = kSceneH;
  Shape s = card(0, 0, w, h, night ? kNightSky : colour::sky, colour::sea, 24);
  // The hill is the top of a wide ellipse, traced as a polygon that stops at the picture's
  // edges so that it stays inside the frame (the edge is 3 px, the corners round by 12).
  const double inset = 3, corner = 12, cx = w / 2, rx = w / 2 + 40, top = h * 0.55, ry = h * 0.45;
  s.noLine().fill(night ? kNightHill : hills[(story - 1) % 5], 1);
  const auto hillY = [&](double x) {
    const double d = (x - cx) / rx;
    return top + ry - ry * std::sqrt(1 - d * d);
  };
  s.moveTo(inset, hillY(inset));
  for (double x = inset + 20; x < w - inset; x += 20) s.lineTo(x, hillY(x));
  s.lineTo(w - inset, hillY(w - inset)).lineTo(w - inset, h - corner);
  s.lineTo(w - corner, h - inset).lineTo(corner, h - inset).lineTo(inset, h - corner);
  s.lineTo(inset, hillY(inset)).endFill();
  if (!night) s.fill(colour::sun, 1).circle(120 + 140 * (page - 1), 80, 40).endFill();
  return s;
}

double number(const nlohmann::json& entry, const char* key, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_number())
    throw std::runtime_error(where + ": a scene picture needs a number \"" + key + "\"");
  return it->get<double>();
}

// The backdrop and the pictures of one story page, the scene's frame at (kSceneX, kSceneY).
void scene(SymbolBuilder& c, const nlohmann::json& entry, int story, int page,
           const std::string& where) {
  const std::string backdrop = entry.value("backdrop", std::string("day"));
  if (backdrop != "day" && backdrop != "night" && backdrop != "room")
    throw std::runtime_error(where + ": backdrop \"" + backdrop + "\" is not day, night or room");
  const Shape ground =
      backdrop == "room" ? roomBackdrop() : outdoorBackdrop(story, page, backdrop == "night");
  c.add().onPage(page).at(kSceneX, kSceneY).shape(ground).mouse(false);
  for (const nlohmann::json& pic : entry.value("scene", nlohmann::json::array())) {
    const std::string emoji = pic.is_object() ? pic.value("picture", std::string()) : "";
    if (emoji.empty()) throw std::runtime_error(where + ": a scene entry lacks its \"picture\"");
    const double x = number(pic, "x", where), y = number(pic, "y", where);
    const double size = number(pic, "size", where);
    // Kept inside the frame, so no picture spills over the text or the quiz beside it.
    const double half = size / 2;
    if (size <= 0 || x - half < 0 || y - half < 0 || x + half > kSceneW || y + half > kSceneH) {
      std::string message = where + ": scene picture ";
      message += emoji;
      message += " lies outside the scene";
      throw std::runtime_error(message);
    }
    picture(c, "", emoji, kSceneX + x, kSceneY + y, size).onPage(page);
  }
}

// The story's words, two columns of a picture beside its word, centred on the page.
void vocabularyList(SymbolBuilder& c, const nlohmann::json& lesson, int page) {
  const nlohmann::json& words = lesson.value("vocabulary", nlohmann::json::array());
  const int rowsPerColumn = (static_cast<int>(words.size()) + 1) / 2;
  const double columnW = 300, rowH = 88, left = (kStageWidth - 2 * columnW) / 2, top = 200;
  c.add()
      .onPage(page)
      .at(left - 24, top - 16)
      .shape(card(0, 0, 2 * columnW + 48, rowH * rowsPerColumn + 32, colour::white, colour::sky))
      .mouse(false);
  for (int k = 0; k < static_cast<int>(words.size()); ++k) {
    const std::string word = words[static_cast<size_t>(k)].get<std::string>();
    const int column = k / rowsPerColumn, line = k % rowsPerColumn;
    const double x = left + columnW * column, y = top + rowH * line;
    if (const std::string emoji = pictureOf(lesson, word); !emoji.empty())
      picture(c, "", emoji, x + 40, y + rowH / 2, 68).onPage(page);
    c.add()
        .onPage(page)
        .at(x + 90, y + (rowH - 44) / 2)
        .text(label(word, 30, colour::ink, columnW - 100, 44, Text::Align::Left));
  }
}

void storyModule(GenContext& ctx, const rows::StoryRow& row) {
  const nlohmann::json& lesson = ctx.lessons().story(row.story);
  const std::string where = "story" + std::to_string(row.story) + ".json";
  const nlohmann::json& texts = lesson.value("pages", nlohmann::json::array());
  const int storyPages = row.vocabularyButtonPage;
  // The story player has a fixed number of story pages: a text beyond them would never be shown.
  if (static_cast<int>(texts.size()) != storyPages)
    throw std::runtime_error(where + ": \"pages\" must hold exactly " + std::to_string(storyPages) +
                             " pages");
  const auto& contributions = pageContributions(storyPath(row.story));
  if (static_cast<int>(contributions.size()) > storyPages - 1)
    throw std::runtime_error(storyPath(row.story) + ": more pages registered than story pages");

  ModuleBuilder& m = ctx.module(storyPath(row.story));
  SymbolBuilder& c = m.root(row.symbol).className("StoryPlayer").pages(row.vocabularyPage);
  const std::string title = lesson.value("title", std::string());
  pageBackdrop(c);
  headerRibbon(c, "Story " + std::to_string(row.story) + " \u00b7 " + title);

  for (int page = 1; page <= storyPages; ++page) {
    const nlohmann::json& entry = texts[page - 1];
    const std::string text = entry.value("text", std::string());
    scene(c, entry, row.story, page, where + " page " + std::to_string(page));
    textPane(c, "", text, 128, 436, 768, 100, 26).onPage(page);
    // The narration of page K is entry K - 1 of the story's list; it speaks the page's text.
    ctx.speech(row.narrations[static_cast<size_t>(page - 1)], text);
  }
  // The narration buttons are the same objects on every story page; the track bar that the
  // player draws lies to their right.
  playerButton(m, c, "play_btn", Glyph::Play, 250, 662).onPages(1, storyPages);
  playerButton(m, c, "pause_btn", Glyph::Pause, 250, 662).onPages(1, storyPages).visible(false);
  playerButton(m, c, "stop_btn", Glyph::Stop, 330, 662).onPages(1, storyPages);
  const Lessons& lessons = ctx.lessons();
  button(m, c, "vocBtn", pageText(lessons, "wordsButton"), 880, 600, 160, 50)
      .onPage(row.vocabularyButtonPage);

  const int vocabulary = row.vocabularyPage;
  c.add()
      .onPage(vocabulary)
      .at(0, 130)
      .text(label(pageText(lessons, "storyVocabulary"), 34, colour::deepSea, kStageWidth, 52));
  vocabularyList(c, lesson, vocabulary);
  button(m, c, "stoBtn", pageText(lessons, "storyButton"), 880, 600, 160, 50, accentLook())
      .onPage(vocabulary);

  int page = 2;
  for (const auto& [order, fn] : contributions) {
    PageContext p{ctx, m, c, page++, 0, "", row.story, lesson};
    fn(p);
  }
  turnButtons(m, c);
  ctx.speech(row.openingSound, title);
}

}  // namespace

void buildStoryModules(GenContext& ctx) {
  for (const rows::StoryRow& row : rows::storyRows()) storyModule(ctx, row);
}

}  // namespace gen
