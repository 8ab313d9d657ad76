// Playbacks: positions, natural end, stopping, owners, dispatch semantics, load completions.

#include "sound_test_support.h"

namespace sound_test {
namespace {

// Position in ms after playing `seconds` from `fromMs`, whatever the rate of the file.
struct FromPosition {
  const char* file;
  double fromMs;
  double seconds;
};
void PrintTo(const FromPosition& c, std::ostream* os) {
  *os << c.file << " from " << c.fromMs << " ms for " << c.seconds << " s";
}

class SoundPlayFrom : public SoundTest, public ::testing::WithParamInterface<FromPosition> {};

TEST_P(SoundPlayFrom, PositionCountsFromTheSoundsStart) {
  const FromPosition& c = GetParam();
  auto sound = engine->makeSound(std::string("sounds/main/") + c.file, 1);
  auto pb = sound->play(c.fromMs);
  // A playback reports its start position and counts as playing as soon as play() returns, before
  // the mixer has been given anything.
  EXPECT_DOUBLE_EQ(pb->position(), c.fromMs);  // inside the dispatch that started it
  EXPECT_TRUE(pb->playing());
  engine->endDispatch();
  EXPECT_DOUBLE_EQ(pb->position(), c.fromMs);
  run(c.seconds);
  // From 750 ms for 1 s must read 1750 ms, whatever the file's rate. The tolerance of 0.05 ms is
  // about two frames at 44100 Hz.
  EXPECT_NEAR(pb->position(), c.fromMs + c.seconds * 1000, 0.05);
  ASSERT_EQ(engine->playing().size(), 1u);
  EXPECT_EQ(engine->playing()[0].path, sound->path());
  EXPECT_DOUBLE_EQ(engine->playing()[0].position, pb->position());
  EXPECT_DOUBLE_EQ(engine->playing()[0].length, sound->length());
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundPlayFrom,
                         ::testing::Values(FromPosition{"phrase.mp3", 0, 1},
                                           FromPosition{"phrase.mp3", 1000, 0.5},
                                           FromPosition{"mono22k.mp3", 750, 1},
                                           FromPosition{"stereo48k.mp3", 1500, 1}));

TEST_F(SoundTest, NaturalEndLeavesThePositionAtTheLength) {
  // The word lasts about 627 ms, so one second outlasts it from either of the first two positions.
  // 1e6 ms lies far past the end: play() still returns a playback, which ends at the length like
  // the others.
  for (double from : {0.0, 400.0, 1e6}) {
    auto sound = engine->makeSound("sounds/main/word.mp3", 1);
    auto pb = playNow(*sound, from);
    run(1);
    EXPECT_FALSE(pb->playing()) << from;
    EXPECT_DOUBLE_EQ(pb->position(), sound->length()) << from;
    EXPECT_TRUE(engine->playing().empty()) << from;
  }
}

TEST_F(SoundTest, StopAllFreezesPositionsAndSilencesEverything) {
  auto phrase = engine->makeSound("sounds/main/phrase.mp3", 1);
  // A different owner from the phrase, since stopAll() must reach playbacks regardless of who owns
  // them.
  auto other = engine->makeSound("sounds/main/stereo48k.mp3", 2);
  auto a = playNow(*phrase, 500);
  auto b = playNow(*other);
  EXPECT_GT(peak(run(0.3)), 0.05f);
  engine->stopAll();
  engine->endDispatch();
  // Read after endDispatch(), when the stop has taken effect: 500 + 300 ms for the phrase and 0 +
  // 300 ms for the other.
  const double frozenA = a->position(), frozenB = b->position();
  EXPECT_NEAR(frozenA, 800, 0.05);
  EXPECT_NEAR(frozenB, 300, 0.05);
  // run() hands over only what was mixed since the last take, so the loud samples from before the
  // stop do not count here.
  EXPECT_TRUE(silent(run(1)));
  EXPECT_FALSE(a->playing());
  EXPECT_FALSE(b->playing());
  EXPECT_DOUBLE_EQ(a->position(), frozenA);
  EXPECT_DOUBLE_EQ(b->position(), frozenB);
  EXPECT_TRUE(engine->playing().empty());
}

TEST_F(SoundTest, StoppingOnePlaybackLeavesTheOthers) {
  auto sound = engine->makeSound("sounds/main/phrase.mp3", 1);
  auto first = playNow(*sound);
  // Two playbacks of one sound keep separate positions: this one reaches 1000 + 200 + 500 = 1700
  // ms while the first stays at the 200 ms where it was stopped.
  auto second = playNow(*sound, 1000);
  run(0.2);
  first->stop();
  engine->endDispatch();
  run(0.5);
  EXPECT_FALSE(first->playing());
  EXPECT_NEAR(first->position(), 200, 0.05);
  EXPECT_TRUE(second->playing());
  EXPECT_NEAR(second->position(), 1700, 0.05);
}

TEST_F(SoundTest, StopOwnerStopsOnlyThatOwnersPlaybacks) {
  auto mine = engine->makeSound("sounds/main/phrase.mp3", 7);
  auto alsoMine = engine->makeSound("sounds/main/mono22k.mp3", 7);
  // Sharing a file with `mine` shows that stopOwner() goes by the owner number and not by the
  // path.
  auto theirs = engine->makeSound("sounds/main/phrase.mp3", 8);  // same file, other owner
  auto a = mine->play(), b = alsoMine->play(), c = theirs->play();
  engine->endDispatch();
  run(0.2);
  engine->stopOwner(7);
  engine->endDispatch();
  EXPECT_FALSE(a->playing());
  EXPECT_FALSE(b->playing());
  EXPECT_TRUE(c->playing());
  EXPECT_GT(peak(run(0.5)), 0.05f);
  ASSERT_EQ(engine->playing().size(), 1u);
  // The surviving playback ran through both stretches, 200 ms before the stop and 500 ms after it.
  EXPECT_NEAR(engine->playing()[0].position, 700, 0.05);
}

// What a dispatch's commands add up to, taking effect at its end.
struct DispatchCase {
  // Also becomes the suffix of the test's name, so it may hold only letters, digits and
  // underscores, and must differ from case to case.
  const char* name;
  std::function<void(engine::SoundEngine&, engine::Sound&)> commands;
  bool heard;
};
void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundDispatch : public SoundTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(SoundDispatch, CommandsTakeEffectTogether) {
  // Owner 1 is the number the PlayThenStopOwner case passes to stopOwner(); with another owner
  // here that case would be heard.
  auto sound = engine->makeSound("sounds/main/word.mp3", 1);
  GetParam().commands(*engine, *sound);
  engine->endDispatch();
  const auto samples = run(1);
  // A single non-zero sample counts as heard, so a playback cancelled within its dispatch must not
  // leave even a click in the mix.
  EXPECT_EQ(!silent(samples), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SoundDispatch,
    ::testing::Values(DispatchCase{"PlayThenStop", [](auto&, auto& s) { s.play()->stop(); }, false},
                      DispatchCase{"PlayThenStopAll",
                                   [](auto& e, auto& s) {
                                     s.play();
                                     e.stopAll();
                                   },
                                   false},
                      DispatchCase{"PlayThenStopOwner",
                                   [](auto& e, auto& s) {
                                     s.play(200);
                                     e.stopOwner(1);
                                   },
                                   false},
                      DispatchCase{"StopAllThenPlay",
                                   [](auto& e, auto& s) {
                                     // Order within the dispatch matters: a stop covers the
                                     // playbacks started before it, not those that follow.
                                     e.stopAll();
                                     s.play();
                                   },
                                   true},
                      DispatchCase{"PlayStopPlay",
                                   [](auto&, auto& s) {
                                     // Stopping acts on the one playback, so the same sound can be
                                     // started again at once and is heard.
                                     s.play()->stop();
                                     s.play();
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, APlaybackStoppedInItsOwnDispatchKeepsItsStartPosition) {
  auto sound = engine->makeSound("sounds/main/phrase.mp3", 1);
  auto pb = sound->play(640);
  pb->stop();
  // The handle changes state at once, although what is heard changes only at the end of the
  // dispatch.
  EXPECT_FALSE(pb->playing());
  engine->endDispatch();
  run(0.3);
  EXPECT_DOUBLE_EQ(pb->position(), 640);
}

TEST_F(SoundTest, CommandsWaitForTheEndOfTheDispatch) {
  auto sound = engine->makeSound("sounds/main/phrase.mp3", 1);
  auto pb = sound->play();
  engine->advance(0.2);  // the clock moves, but the dispatch has not ended
  EXPECT_TRUE(silent(engine->takeMixed()));
  // Time passed before the dispatch ends does not count as played, so the position is still at the
  // start.
  EXPECT_DOUBLE_EQ(pb->position(), 0);
  engine->endDispatch();
  EXPECT_FALSE(silent(run(0.2)));
}

TEST_F(SoundTest, LoadCompletionIsPostedOnceAndSkippedForAGoneSound) {
  std::vector<std::function<void()>> posted;
  // This poster only collects the callbacks, so the test decides when each one runs and can drop a
  // sound in between.
  engine->setPoster([&](std::function<void()> fn) { posted.push_back(std::move(fn)); });
  int done = 0;
  auto sound = engine->makeSound("sounds/main/word.mp3", 1);
  sound->onLoaded([&] { ++done; });
  EXPECT_EQ(done, 0);  // never inside the dispatch that asked
  ASSERT_EQ(posted.size(), 1u);
  posted[0]();
  EXPECT_EQ(done, 1);

  auto gone = engine->makeSound("sounds/main/phrase.mp3", 1);
  gone->onLoaded([&] { ++done; });
  // Drops the only reference the test holds. The completion stays in the queue, but when run it
  // must notice that the sound is gone and leave `done` at 1.
  gone.reset();
  ASSERT_EQ(posted.size(), 2u);
  posted[1]();
  EXPECT_EQ(done, 1);
}

TEST_F(SoundTest, WithoutAPosterLoadCompletionRunsAtTheNextTick) {
  int done = 0;
  auto sound = engine->makeSound("sounds/main/word.mp3", 1);
  sound->onLoaded([&] { ++done; });
  EXPECT_EQ(done, 0);
  engine->advance(1.0 / 30);
  EXPECT_EQ(done, 1);
  // A second tick shows that the completion was removed from the queue when it ran, not merely run
  // again on each tick.
  engine->advance(1.0 / 30);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace sound_test
