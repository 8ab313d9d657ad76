// The listening players of the sections: the sound bar on the conversation page of every
// unit, and the reading player with its volume slider on a page of the reading sections of
// units 1 and 7. Their parameters come from src/content/player_rows; the reading text from
// "reading" in each unit's lesson file (units that share a recording share their text). (The story
// players are the story modules' own containers, and the dialogues are spoken from "dialogue" by
// the section modules.)

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "art.h"
#include "content/player_rows.h"
#include "reading_page.h"
#include "registry.h"

namespace gen {
namespace {

using namespace art;
namespace rows = courseware::content;

// Page orders of this family within its sections (the conversation page takes orders below
// the vocabulary page's).
constexpr int kConversationOrder = 10;
constexpr int kReadingOrder = 30;

constexpr double kSeekTrackWidth = 420;
constexpr double kVolumeTrackWidth = 160;

// The seek bar: the track `bar_mc` at x 0, unscaled, and the thumb `scroll_mc` above it.
void seekBarSymbol(PageContext& p) {
  p.symbolOnce("SeekBar", [](SymbolBuilder& s) {
    Shape track;
    track.noLine().fill(colour::mist, 1).roundRect(0, 0, kSeekTrackWidth, 10, 10, 10).endFill();
    s.add("bar_mc").shape(track).hand(false);
    Shape thumb;
    thumb.line(2, colour::deepSea, 1).fill(colour::sun, 1).roundRect(0, 0, 14, 16, 6, 6);
    thumb.endFill();
    s.add("scroll_mc").shape(thumb);
  });
}

void soundBarPage(PageContext& p) {
  seekBarSymbol(p);
  p.symbolOnce(rows::kSoundBarSymbol, [&](SymbolBuilder& s) {
    s.className("SoundBar");
    s.shape(card(0, 0, 640, 76, colour::white, colour::sky, 38));
    playerButton(p.module, s, "play_mc", Glyph::Play, 44, 38);
    playerButton(p.module, s, "pause_mc", Glyph::Pause, 44, 38);
    playerButton(p.module, s, "stop_mc", Glyph::Stop, 110, 38);
    s.place("seekBar_mc", "SeekBar").at(170, 33);
  });
  p.place("soundBar_mc", rows::kSoundBarSymbol).at(96, 540);
}

// The volume slider: the track `bar_mc` at x 0, so the knob's left bound is volume 0, and
// the knob `slider_mc`, which the slider places itself.
void volumeSliderSymbol(PageContext& p) {
  p.symbolOnce(rows::kVolumeSliderSymbol, [](SymbolBuilder& s) {
    s.className("VolumeSlider");
    s.add()
        .shape(card(-18, -22, kVolumeTrackWidth + 36, 44, colour::white, colour::sky, 22))
        .mouse(false);
    Shape track;
    track.noLine().fill(colour::mist, 1).roundRect(0, -4, kVolumeTrackWidth, 8, 8, 8).endFill();
    s.add("bar_mc").shape(track);
    Shape knob;
    knob.line(2, colour::deepSea, 1).fill(colour::sun, 1).roundRect(0, 0, 16, 26, 6, 6).endFill();
    s.add("slider_mc").shape(knob);
  });
}

// The mute button: page 1 its normal look, page 2 its muted look.
void muteButtonSymbol(PageContext& p) {
  p.symbolOnce("MuteButton", [&](SymbolBuilder& s) {
    s.pages(2);
    playerButton(p.module, s, "", Glyph::Sound, 0, 0).onPage(1);
    playerButton(p.module, s, "", Glyph::Mute, 0, 0).onPage(2);
  });
}

// Unit 1's animated clip beside the buttons: a reading book whose lines light up in turn.
void animatedBookSymbol(PageContext& p) {
  p.symbolOnce("ReadingBook", [](SymbolBuilder& s) {
    s.pages(4).plays(true);
    s.shape(card(-30, -22, 60, 44, colour::paper, colour::orange, 8));
    for (int page = 1; page <= 4; ++page) {
      Shape lines;
      lines.noLine().fill(colour::ink, 0.25);
      for (int k = 0; k < 4; ++k) lines.rect(-20, -14 + 8 * k, 40, 3);
      lines.fill(colour::coral, 1).rect(-20, -14 + 8 * (page - 1), 40, 3).endFill();
      s.add().onPage(page).shape(lines);
    }
  });
}

void readingPlayerPage(PageContext& p, const rows::ReadingRow& row) {
  // The page shows its own unit's reading; the recording speaks it (every player that shares a
  // recording shares one text, which readingSpeech holds to).
  readingPage(p.container, p.page, p.lesson,
              readingOf(p.lesson, "unit" + std::to_string(row.unit) + ".json"),
              {176, 280, 510, 56});

  volumeSliderSymbol(p);
  muteButtonSymbol(p);
  if (!row.animatedClip.empty()) animatedBookSymbol(p);
  p.symbolOnce(rows::kReadingPlayerSymbol, [&](SymbolBuilder& s) {
    s.className("ReadingPlayer");
    s.shape(card(0, 0, 560, 80, colour::white, colour::sky, 40));
    playerButton(p.module, s, "play_btn", Glyph::Play, 44, 40);
    playerButton(p.module, s, "pause_btn", Glyph::Pause, 44, 40);
    playerButton(p.module, s, "stop_btn", Glyph::Stop, 110, 40);
    s.place("mute_btn", "MuteButton").at(176, 40);
    if (!row.animatedClip.empty()) s.place(row.animatedClip, "ReadingBook").at(500, 40);
    s.place("slider_mc", rows::kVolumeSliderSymbol).at(240, 40);
  });
  p.place("player_mc", rows::kReadingPlayerSymbol).at(232, 560);
}

const bool registered = [] {
  for (const rows::DialogueRow& row : rows::dialogueRows())
    registerSectionPage(row.unit, "conversation", kConversationOrder, soundBarPage);
  for (const rows::ReadingRow& row : rows::readingRows())
    registerSectionPage(row.unit, "reading", kReadingOrder,
                        [row](PageContext& p) { readingPlayerPage(p, row); });
  return true;
}();

// The reading recordings: each speaks its units' reading, which must then be one text.
REGISTER_MODULES(readingSpeech, [](GenContext& ctx) {
  std::map<std::string, std::pair<int, std::string>> spoken;  // recording -> unit, text
  for (const rows::ReadingRow& row : rows::readingRows()) {
    const ReadingText r =
        readingOf(ctx.lessons().unit(row.unit), "unit" + std::to_string(row.unit) + ".json");
    const std::string text = r.title + ". " + r.text;
    const auto [known, fresh] = spoken.try_emplace(row.recording, row.unit, text);
    if (!fresh && known->second.second != text)
      throw std::runtime_error(
          "unit" + std::to_string(row.unit) + ".json: its \"reading\" must be unit " +
          std::to_string(known->second.first) + "'s, as both play " + row.recording);
    if (fresh) ctx.speech(row.recording, text);
  }
});

}  // namespace
}  // namespace gen
