// The five story modules: the story player's container `container_mc` with its story pages
// (a picture, the narrated text and the narration buttons), the vocabulary button on the last
// story page and the vocabulary page with the story button. The page counts are the story
// table's (src/content/player_rows).

#include <cmath>
#include <stdexcept>
#include <string>

#include "content/player_rows.h"
#include "shared_pages.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

// A simple scene for a story page: sky, a hill and a sun that moves along the pages.
Shape scene(int story, int page) {
  static const uint32_t hills[] = {colour::leaf, colour::grass, colour::orange, colour::grape,
                                   colour::coral};
  const double w = 800, h = 280;
  Shape s = card(0, 0, w, h, colour::sky, colour::sea, 24);
  // The hill is the top of a wide ellipse, traced as a polygon that stops at the picture's
  // edges so that it stays inside the frame (the edge is 3 px, the corners round by 12).
  const double inset = 3, corner = 12, cx = w / 2, rx = w / 2 + 40, top = h * 0.55, ry = h * 0.45;
  s.noLine().fill(hills[(story - 1) % 5], 1);
  const auto hillY = [&](double x) {
    const double d = (x - cx) / rx;
    return top + ry - ry * std::sqrt(1 - d * d);
  };
  s.moveTo(inset, hillY(inset));
  for (double x = inset + 20; x < w - inset; x += 20) s.lineTo(x, hillY(x));
  s.lineTo(w - inset, hillY(w - inset)).lineTo(w - inset, h - corner);
  s.lineTo(w - corner, h - inset).lineTo(corner, h - inset).lineTo(inset, h - corner);
  s.lineTo(inset, hillY(inset)).endFill();
  s.fill(colour::sun, 1).circle(120 + 140 * (page - 1), 80, 40).endFill();
  return s;
}

void storyModule(GenContext& ctx, const rows::StoryRow& row) {
  const nlohmann::json& lesson = ctx.lessons().story(row.story);
  const std::string where = "story" + std::to_string(row.story) + ".json";
  const nlohmann::json& texts = lesson.value("pages", nlohmann::json::array());
  const int storyPages = row.vocabularyButtonPage;
  if (static_cast<int>(texts.size()) < storyPages)
    throw std::runtime_error(where + ": \"pages\" must hold at least " +
                             std::to_string(storyPages) + " pages");
  const auto& contributions = pageContributions(storyPath(row.story));
  if (static_cast<int>(contributions.size()) > storyPages - 1)
    throw std::runtime_error(storyPath(row.story) + ": more pages registered than story pages");

  ModuleBuilder& m = ctx.module(storyPath(row.story));
  SymbolBuilder& c = m.root(row.symbol).className("StoryPlayer").pages(row.vocabularyPage);
  const std::string title = lesson.value("title", std::string());
  pageBackdrop(c);
  headerRibbon(c, "Story " + std::to_string(row.story) + " \u00b7 " + title);

  for (int page = 1; page <= storyPages; ++page) {
    const std::string text = texts[page - 1].value("text", std::string());
    c.add().onPage(page).at(112, 120).shape(scene(row.story, page)).mouse(false);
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
  std::string words;
  for (const nlohmann::json& w : lesson.value("vocabulary", nlohmann::json::array()))
    words += (words.empty() ? "" : "\n") + w.get<std::string>();
  textPane(c, "", words, 312, 210, 400, 400, 26).onPage(vocabulary);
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
