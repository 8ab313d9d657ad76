// The choice exercise driven by clicks: where highlights are made and how picks move them,
// what a check does to right and wrong questions, the sound-stop rules, the story quizzes.

#include "exercises/choice/choice_exercise.h"

#include <gtest/gtest.h>

#include "choice_fixture.h"

namespace {

using choice_test::Fixture;
namespace content = courseware::content;

// These tests play a choice exercise as a pupil would, through a Fixture that mounts a module,
// clicks options and buttons and reports panels and sounds. The module path and symbol select a
// ChoiceRow, whose settings decide highlight layers, sound stops and when the again button is
// armed. Answers are digit strings compared with a key that the test passes in. Two parameterised
// suites run the same steps over many rows, and the single tests follow the check, Good and again
// cycle. The helper here reaches the component itself, for state that the screen does not show.
const courseware::ChoiceExercise& exercise(const Fixture& f) {
  const auto* c = f.ex().componentAs<courseware::ChoiceExercise>();
  // There is no object to return a reference to, and a throw fails the test with a clear message.
  if (!c) throw std::runtime_error("no ChoiceExercise on the exercise clip");
  return *c;
}

// With the default digit, option 1 is the right answer to each question, so picking it throughout
// leads to Good.
std::vector<std::string> keyOf(unsigned n, const std::string& digit = "1") {
  return std::vector<std::string>(n, digit);
}

struct HighlightCase {
  const char* name;
  std::string module;
  std::string symbol;
  int page;
  // Other values are the child index at which each highlight is inserted.
  int layer;  // -1: on top
  // When true, a pick fits only the highlight's width to the option, and its height stays as
  // drawn.
  bool widthOnly;
};

class Highlights : public ::testing::TestWithParam<HighlightCase> {};

TEST_P(Highlights, MadeHiddenAtTheirLayerAndMovedOntoThePick) {
  const HighlightCase& hc = GetParam();
  const content::ChoiceRow* row = content::findChoiceRow(hc.module, hc.symbol);
  ASSERT_TRUE(row);
  // The key length comes from the row and not from the number of questions, because the two can
  // differ.
  Fixture f(hc.module, hc.symbol, keyOf(row->keyLength));
  const int n = static_cast<int>(row->questions);
  // This count already includes the highlights, which the position formula for the top layer
  // relies on.
  const int all = f.ex().numChildren();
  for (int q = 1; q <= n; ++q) {
    engine::Clip* h = f.selector(static_cast<unsigned>(q));
    ASSERT_TRUE(h) << "selector" << q;
    EXPECT_FALSE(h->visible());
    EXPECT_EQ(h->x(), 0);
    EXPECT_EQ(h->y(), 0);
    // The highlight stands still on the page its row names; the other pages of the symbol must not
    // play through.
    EXPECT_EQ(h->currentPage(), hc.page);
    EXPECT_FALSE(h->playing());
    // On top: above every placed child, in question order. At layer n: each later question
    // was inserted at n, beneath the earlier ones.
    const int expected = hc.layer < 0 ? all - n + (q - 1) : hc.layer + (n - q);
    // With three questions at layer 1, the highlights end up at 3, 2 and 1. On top of ten children
    // in all, they are at 7, 8 and 9.
    EXPECT_EQ(f.ex().childIndex(h), expected) << "selector" << q;
  }

  f.pick(1, 2);
  engine::Clip* h = f.selector(1);
  const engine::Clip& picked = f.option(1, 2);
  EXPECT_TRUE(h->visible());
  EXPECT_EQ(h->x(), picked.x());
  EXPECT_EQ(h->y(), picked.y());
  EXPECT_DOUBLE_EQ(h->width(), choice_test::kOptionW);
  EXPECT_DOUBLE_EQ(h->height(), hc.widthOnly ? choice_test::kSelectorH : choice_test::kOptionH);
  // The null test is for exercises with a single question, which have no second highlight.
  EXPECT_FALSE(f.selector(2) && f.selector(2)->visible()) << "other questions stay unmarked";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Highlights,
    ::testing::Values(HighlightCase{"story1", content::storyModulePath(1), "Symbol2", 6, -1, false},
                      HighlightCase{"unit1Workbook", content::unitModulePath(1, "workbook"),
                                    "exe_e", 5, 1, false},
                      HighlightCase{"unit2Review", content::unitModulePath(2, "review"), "exe_c", 6,
                                    0, false},
                      HighlightCase{"unit4Activities", content::unitModulePath(4, "activities"),
                                    "exe_a1", 6, 0, false},
                      HighlightCase{"unit8Activities", content::unitModulePath(8, "activities"),
                                    "exe_a2", 11, -1, true},
                      HighlightCase{"unit8Workbook", content::unitModulePath(8, "workbook"),
                                    "exe_a2", 7, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceExercise, FreshExerciseArmsNothingAndAPickArmsTheCheckWithMouseInput) {
  Fixture f(content::unitModulePath(2, "workbook"), "exe_bcopy", keyOf(4));
  EXPECT_FALSE(f.armed("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn"));
  EXPECT_TRUE(f.option(1, 1).handCursor());
  // The check button has no handler yet, so the click must not open a panel or count as an
  // attempt.
  f.clickCheck();
  EXPECT_EQ(f.panels("Wrong"), 0) << "a check before any pick does nothing";
  f.pick(3, 3);
  EXPECT_TRUE(f.usable("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn"));
  // Answers are indexed from 0 while questions count from 1, so question 3 is entry 2.
  EXPECT_EQ(exercise(f).yourAns()[2], std::optional<std::string>("3"));
}

TEST(ChoiceExercise, AChangedPickMovesTheOneHighlightAndReplacesTheAnswer) {
  Fixture f(content::unitModulePath(2, "workbook"), "exe_bcopy", keyOf(4));
  f.pick(2, 1);
  f.pick(2, 3);
  int highlights = 0;
  // Children are counted by name because a lookup returns a single clip and would hide a duplicate
  // highlight.
  for (const auto& c : f.ex().children()) highlights += c->name() == "selector2";
  EXPECT_EQ(highlights, 1);
  EXPECT_EQ(f.selector(2)->x(), f.option(2, 3).x());
  EXPECT_EQ(exercise(f).yourAns()[1], std::optional<std::string>("3"));
  EXPECT_FALSE(exercise(f).yourAns()[0]) << "an unpicked question has no entry";
}

TEST(ChoiceExercise, APickedOptionUnderItsHighlightStillTakesClicks) {
  // The top layer puts the highlight above the options.
  Fixture f(content::storyModulePath(1), "Symbol2", keyOf(2));
  f.pick(1, 1);
  ASSERT_TRUE(f.selector(1)->visible());
  engine::Clip* hit = f.stage.hitTest(testing_support::centre(f.option(1, 1)));
  ASSERT_NE(hit, nullptr);
  // The hit may be the option or something inside it. If the highlight took the mouse, a pupil
  // could not click the marked option again.
  EXPECT_TRUE(f.option(1, 1).contains(hit)) << "the click reached " << hit->name();
}

TEST(ChoiceExercise, AWrongQuestionLosesItsHighlightButKeepsItsAnswer) {
  // Unit 7 review exe_a: two questions of two options, no sounds stopped.
  Fixture f(content::unitModulePath(7, "review"), "exe_a", {"1", "2"});
  f.pick(1, 1);  // right
  f.pick(2, 1);  // wrong
  f.clickCheck();
  EXPECT_TRUE(f.selector(1)->visible()) << "the right pick stays highlighted";
  // The highlight goes back to its unused state, hidden at (0, 0), while the answer is kept for
  // the next check.
  EXPECT_FALSE(f.selector(2)->visible());
  EXPECT_EQ(f.selector(2)->x(), 0);
  EXPECT_EQ(f.selector(2)->y(), 0);
  EXPECT_EQ(exercise(f).yourAns()[1], std::optional<std::string>("1"));
  // The counter starts at 1 and each wrong check raises it before the panel opens, so the first
  // wrong answer shows page 2.
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.usable("checkBtn"));
  EXPECT_FALSE(f.armed("againBtn")) << "a key of one entry per question arms no again";

  // Checking again without a new pick finds it wrong again; the second panel replaces the
  // first.
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 3);
  // The count matters as well as the page, since a new panel laid over the old one would show the
  // right page too.
  EXPECT_EQ(f.panels("Wrong"), 1);
  EXPECT_EQ(exercise(f).counter(), 3);

  // A right pick changed to a wrong one makes the check wrong.
  f.closePanel("Wrong");
  EXPECT_EQ(f.panels("Wrong"), 0);
  f.pick(2, 2);
  // Question 2 has just been put right and question 1 is now spoiled, so the marks swap: a check
  // judges the current picks and not earlier results.
  f.pick(1, 2);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 4);
  EXPECT_FALSE(f.selector(1)->visible());
  EXPECT_TRUE(f.selector(2)->visible());
}

TEST(ChoiceExercise, AnUnansweredQuestionIsWrong) {
  Fixture f(content::unitModulePath(7, "review"), "exe_a", {"1", "1"});
  f.pick(1, 1);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_FALSE(f.selector(2)->visible());
  // The check must not fill in an answer for a question that was never picked.
  EXPECT_FALSE(exercise(f).yourAns()[1]);
}

TEST(ChoiceExercise, GoodLocksTheOptionsAndAgainStartsAfresh) {
  Fixture f(content::unitModulePath(7, "review"), "exe_a", {"2", "1"});
  f.pick(1, 1);
  f.clickCheck();  // wrong: the Wrong panel is open when the right check comes
  ASSERT_EQ(f.wrongPage(), 2);
  f.pick(1, 2);
  f.pick(2, 1);
  f.clickCheck();
  EXPECT_TRUE(f.panel("Good"));
  // The Wrong panel was left open on purpose, so this shows that the right check closes it without
  // any help from the pupil.
  EXPECT_EQ(f.panels("Wrong"), 0) << "Good takes the place of the open Wrong panel";
  EXPECT_FALSE(f.armed("checkBtn"));
  // Disarming removes the mouse input as well as the handler.
  EXPECT_FALSE(f.child("checkBtn").mouseEnabled());
  EXPECT_TRUE(f.usable("againBtn"));
  EXPECT_TRUE(f.selector(1)->visible());
  EXPECT_TRUE(f.selector(2)->visible());
  EXPECT_EQ(exercise(f).counter(), 2) << "Good leaves the counter";

  f.closePanel("Good");
  EXPECT_EQ(f.panels("Good"), 0);
  f.pick(1, 1);  // locked: nothing changes
  // The locked option was clicked with a different digit, so an unchanged "2" proves that the pick
  // was ignored.
  EXPECT_EQ(exercise(f).yourAns()[0], std::optional<std::string>("2"));
  EXPECT_TRUE(f.usable("againBtn")) << "closing Good leaves again armed";

  f.clickAgain();
  EXPECT_FALSE(f.armed("againBtn"));
  EXPECT_FALSE(f.child("againBtn").mouseEnabled());
  // The check button becomes usable only with the next pick, as in a fresh exercise.
  EXPECT_FALSE(f.armed("checkBtn")) << "again leaves the check as Good left it";
  EXPECT_EQ(exercise(f).counter(), 1);
  EXPECT_FALSE(exercise(f).yourAns()[0]);
  for (unsigned q : {1u, 2u}) {
    ASSERT_TRUE(f.selector(q));
    EXPECT_FALSE(f.selector(q)->visible()) << "fresh highlight " << q;
  }
  int highlights = 0;
  // Searching backwards from position 0 makes this a test for names that begin with "selector",
  // which covers all questions.
  for (const auto& c : f.ex().children()) highlights += c->name().rfind("selector", 0) == 0;
  EXPECT_EQ(highlights, 2) << "again replaces the highlights, it does not add to them";

  f.pick(1, 1);
  f.clickCheck();
  // Page 2 again, where a counter left at 2 would have shown page 3.
  EXPECT_EQ(f.wrongPage(), 2) << "the counter started again";
}

TEST(ChoiceExercise, AgainWiresEachOptionOnce) {
  Fixture f(content::unitModulePath(7, "review"), "exe_a", {"1", "1"});
  f.pick(1, 1);
  f.pick(2, 1);
  f.clickCheck();
  f.clickAgain();
  f.clickAgain();  // disarmed: nothing
  // Good took the options out of use; again has to register this handler anew, under the same key.
  EXPECT_TRUE(f.option(1, 1).hasHandler(engine::EventType::Click, "selectAnswer"));
  f.pick(1, 2);
  EXPECT_EQ(exercise(f).yourAns()[0], std::optional<std::string>("2"));
}

TEST(ChoiceExercise, AShortKeyCountsTheMissingEntriesWrongAndSaysSo) {
  Fixture f(content::unitModulePath(7, "review"), "exe_a", {"1"});
  // The shortfall is reported when the exercise is set up, before any check.
  EXPECT_TRUE(f.debug.any("rightAns has 1 entries for 2 questions"));
  f.pick(1, 1);
  f.pick(2, 1);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.selector(1)->visible());
  // Question 2 has no entry to match, so whatever was picked there is wrong and loses its
  // highlight.
  EXPECT_FALSE(f.selector(2)->visible());
}

TEST(ChoiceExercise, Story1QuizArmsAgainOnEveryWrongCheck) {
  Fixture f(content::storyModulePath(1), "Symbol2", {"2", "1"});
  f.pick(1, 1);
  f.clickCheck();
  EXPECT_EQ(f.wrongPage(), 2);
  // In this row a wrong check arms the again button too, while the unit 7 review exercise arms it
  // only on Good.
  EXPECT_TRUE(f.usable("againBtn"));
  // Unlike after Good, the options are not locked, so the pupil can correct a pick or start over.
  EXPECT_TRUE(f.option(1, 1).mouseEnabled()) << "the options stay pickable";

  f.clickAgain();
  EXPECT_EQ(f.panels("Wrong"), 0);
  EXPECT_FALSE(f.selector(1)->visible());
  EXPECT_FALSE(exercise(f).yourAns()[0]);
  EXPECT_FALSE(f.armed("againBtn"));
  // This differs from again after Good, where the check is unarmed: here again touches neither
  // state, and the check was still armed.
  EXPECT_TRUE(f.usable("checkBtn")) << "again leaves the armed check";
  f.clickCheck();  // before any new pick
  // With the answers cleared, both questions count as unanswered, and the counter has restarted,
  // so the page is 2 and not 3.
  EXPECT_EQ(f.wrongPage(), 2);
  EXPECT_TRUE(f.usable("againBtn"));

  f.closePanel("Wrong");
  f.pick(1, 2);
  f.clickCheck();
  EXPECT_TRUE(f.panel("Good"));
  EXPECT_FALSE(f.usable("checkBtn"));
}

TEST(ChoiceExercise, StoryQuizPanelsStandAtTheirOwnPoints) {
  Fixture f(content::storyModulePath(2), "Symbol2", {"2"});
  f.pick(1, 1);
  f.clickCheck();
  ASSERT_TRUE(f.panel("Wrong"));
  EXPECT_DOUBLE_EQ(f.panel("Wrong")->x(), -471.5);
  EXPECT_DOUBLE_EQ(f.panel("Wrong")->y(), -339.95);
  EXPECT_FALSE(f.armed("againBtn")) << "the story 2 key has one entry";
  f.pick(1, 2);
  f.clickCheck();
  ASSERT_TRUE(f.panel("Good"));
  // Good stands 0.45 to the right of Wrong. The two x values are separate settings and must not be
  // merged.
  EXPECT_DOUBLE_EQ(f.panel("Good")->x(), -471.05);
  EXPECT_DOUBLE_EQ(f.panel("Good")->y(), -339.95);
}

// What a pick, a check and an again leave playing: a sound of the page (`other`) and, where
// the exercise has speaking words, the word's recording.
enum class Stop { All, Own, None };
struct SoundCase {
  const char* name;
  std::string module;
  std::string symbol;
  // A separate rule for each step, since a row may stop nothing on a pick and yet stop its own
  // recording on a check.
  Stop pick, check, again;
};

class SoundStops : public ::testing::TestWithParam<SoundCase> {};

// All silences both sounds, Own silences only the word recording, and None leaves both playing.
// Without speaking words only the page sound can be observed, so Own and None look the same.
void expectAfter(Fixture& f, Stop rule, bool hasWords, const char* step) {
  const std::string word0 = "sounds/activities/word0.mp3";
  EXPECT_EQ(f.playing(choice_test::kOtherSound), rule != Stop::All) << step;
  if (hasWords) {
    EXPECT_EQ(f.playing(word0), rule == Stop::None) << step;
  }
}

TEST_P(SoundStops, EachStepStopsByItsRule) {
  const SoundCase& sc = GetParam();
  const content::ChoiceRow* row = content::findChoiceRow(sc.module, sc.symbol);
  ASSERT_TRUE(row);
  Fixture f(sc.module, sc.symbol, keyOf(row->keyLength));
  const bool hasWords = row->speakingWords > 0;
  // Both sounds are started afresh before each measured step, so what is silent afterwards was
  // stopped by that step alone.
  auto sound = [&] {
    f.playOther();
    if (hasWords) f.pressWord(0);
  };
  sound();
  f.pick(1, 1);
  expectAfter(f, sc.pick, hasWords, "pick");
  // The remaining picks complete the right answers after the pick rule has been measured; they may
  // stop sounds, so the sounds are started again before the check.
  for (unsigned q = 2; q <= row->questions; ++q) f.pick(q, 1);
  sound();
  f.clickCheck();
  // The steps depend on Good, because otherwise the again button might not be armed and the last
  // measurement would mean nothing.
  ASSERT_TRUE(f.panel("Good"));
  expectAfter(f, sc.check, hasWords, "check");
  sound();
  f.clickAgain();
  // The panel being gone proves that the click on again took effect before its sounds are judged.
  ASSERT_FALSE(f.panel("Good"));
  expectAfter(f, sc.again, hasWords, "again");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SoundStops,
    ::testing::Values(SoundCase{"story1", content::storyModulePath(1), "Symbol2", Stop::All,
                                Stop::All, Stop::All},
                      SoundCase{"unit1Workbook", content::unitModulePath(1, "workbook"), "exe_e",
                                Stop::All, Stop::All, Stop::All},
                      SoundCase{"unit2Review", content::unitModulePath(2, "review"), "exe_c",
                                Stop::None, Stop::None, Stop::None},
                      SoundCase{"unit3Activities", content::unitModulePath(3, "activities"),
                                "exe_bcopy", Stop::None, Stop::Own, Stop::Own},
                      SoundCase{"unit4Activities", content::unitModulePath(4, "activities"),
                                "exe_a1", Stop::All, Stop::All, Stop::All},
                      SoundCase{"unit5Activities", content::unitModulePath(5, "activities"),
                                "exe_b", Stop::None, Stop::Own, Stop::Own},
                      SoundCase{"unit6Workbook", content::unitModulePath(6, "workbook"),
                                "exe_ecopy2", Stop::All, Stop::All, Stop::All},
                      SoundCase{"unit7Activities", content::unitModulePath(7, "activities"),
                                "exe_a2", Stop::All, Stop::All, Stop::All},
                      SoundCase{"unit10Review", content::unitModulePath(10, "review"), "exe_ccopy",
                                Stop::All, Stop::All, Stop::All}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChoiceExercise, SpeakingWordsStopOnlyTheirOwnLastRecordingAndNeverLock) {
  Fixture f(content::unitModulePath(3, "activities"), "exe_bcopy", keyOf(5));
  f.playOther();
  f.pressWord(0);
  f.pressWord(1);
  // The second word replaces the first one's recording, while the page's other sound plays on.
  EXPECT_FALSE(f.playing("sounds/activities/word0.mp3"));
  EXPECT_TRUE(f.playing("sounds/activities/word1.mp3"));
  EXPECT_TRUE(f.playing(choice_test::kOtherSound));
  for (unsigned q = 1; q <= 5; ++q) f.pick(q, 1);
  f.clickCheck();
  ASSERT_TRUE(f.panel("Good"));
  f.pressWord(0);
  EXPECT_TRUE(f.playing("sounds/activities/word0.mp3")) << "words still speak after Good";
  f.clickAgain();
  // Again follows the Own rule in this row, so it stops the word that was pressed after Good.
  EXPECT_FALSE(f.playing("sounds/activities/word0.mp3"));
  f.pressWord(1);
  int plays = 0;
  for (const std::string& line : f.sounds.journal)
    plays += line == "play sounds/activities/word1.mp3 from 0";
  // Word 1 was pressed once before the check and once after again. If again added a second
  // handler, the last press would play twice and the count would be 3.
  EXPECT_EQ(plays, 2) << "one press, one sound, also after again";
}

TEST(ChoiceExercise, NoRowLeavesTheExerciseInertWithADebugLine) {
  testing_support::FakeSounds sounds;
  engine::Stage stage(engine::StageConfig{"", &sounds});
  testing_support::DebugLines debug;
  const content::ChoiceRow* row = content::findChoiceRow(content::storyModulePath(1), "Symbol2");
  ASSERT_TRUE(row);
  // The module is built from story 1's row but mounted under story 3's path, so the lookup by path
  // and symbol finds nothing.
  auto root = testing_support::mount(stage, choice_test::choiceModule(*row, {"1", "1"}),
                                     content::storyModulePath(3));
  ASSERT_TRUE(root);
  EXPECT_TRUE(debug.any("no choice row"));
  testing_support::click(stage, *root->child("ex")->child("ch11"));
  // A click on an option would normally arm the check; with no row, nothing was wired and the
  // button stays without a handler.
  EXPECT_FALSE(root->child("ex")->child("checkBtn")->hasHandlers(engine::EventType::Click));
}

}  // namespace
