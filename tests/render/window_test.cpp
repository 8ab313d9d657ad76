// The window's frame loop on SDL's dummy video driver: input in stage coordinates, drawing
// only when something changed, and the ways the loop ends.
#include "engine/backend/window.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/backend/sdl_system.h"
#include "render/probe.h"

namespace {

using namespace render_test;

// Each test opens its own window and stage. `Window::run` blocks until something ends the loop, so
// a test either queues its input beforehand and uses `runFor`, or arranges for the loop to end by
// itself.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the window is opened, because SDL chooses its driver when video starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    std::string error;
    // 400 x 200 output for a 100 x 100 stage: scale 2, bars 100 px wide.
    window = engine::Window::open("test", false, 400, 200, error);
    // A fatal failure in SetUp skips the test body, so the tests can use `window` without checking
    // it.
    ASSERT_TRUE(window) << error;
  }
  // Runs the loop for about `seconds`.
  void runFor(double seconds) {
    // The loop holds the calling thread, so a second thread ends it. The join keeps `seconds`,
    // captured by reference, alive until that thread is done.
    std::thread stopper([&] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      window->quit();
    });
    window->run(stage);
    stopper.join();
  }
  // SDL copies the event into its queue, so callers can clear and refill the same variable. A
  // return of 1 means queued; 0 means filtered out.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  engine::Stage stage{stageOfSize(100, 100)};
  std::unique_ptr<engine::Window> window;
};

// A still stage is neither ticked nor drawn again; something that moves is ticked at the
// frame rate and drawn at every tick.
TEST_F(WindowTest, RestsWhileNothingMovesAndDrawsOnlyWhenSomethingChanged) {
  addBox(stage.root(), "still", 0, 0, 50, 50, 0xFF0000);
  runFor(0.4);
  EXPECT_EQ(window->ticksRun(), 0);
  EXPECT_EQ(window->framesDrawn(), 1);

  auto mover = addBox(stage.root(), "mover", 0, 0, 10, 10, 0x0000FF);
  stage.onTick("move", mover.get(), [&] { mover->setX(mover->x() + 1); });
  const long before = window->framesDrawn();
  runFor(0.4);
  EXPECT_GE(window->ticksRun(), 9);
  EXPECT_LE(window->ticksRun(), 14);
  EXPECT_GE(window->framesDrawn() - before, 9);
}

TEST_F(WindowTest, MouseAndKeysReachTheStageInStageCoordinates) {
  auto target = addBox(stage.root(), "target", 40, 40, 20, 20, 0xFF0000);
  std::vector<engine::Point> presses;
  target->on(engine::EventType::Press, "probe",
             [&](engine::Event& e) { presses.push_back(e.stage); });
  auto input = engine::Clip::create(&stage, "input");
  input->textField().setInput(true);
  stage.root().addChild(input);
  stage.setFocus(input.get());

  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100 + 2 * 50;  // stage (50, 50)
  e.motion.y = 2 * 50;
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100 + 2 * 50;
  e.button.y = 2 * 50;
  push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "cat");
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_BACKSPACE;
  push(e);
  // Shift+Tab goes back from the first field, round to the last one.
  auto second = engine::Clip::create(&stage, "second");
  second->textField().setInput(true);
  stage.root().addChild(second);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_TAB;
  e.key.keysym.mod = KMOD_LSHIFT;
  push(e);
  runFor(0.2);
  EXPECT_EQ(stage.focus(), second.get());

  ASSERT_EQ(presses.size(), 1u);
  EXPECT_DOUBLE_EQ(presses[0].x, 50);
  EXPECT_DOUBLE_EQ(presses[0].y, 50);
  EXPECT_EQ(input->textField().text(), "ca");
}

TEST_F(WindowTest, QuitEventAndTheExitHookEndTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  // Queued before the loop starts, and no other thread stops it, so `run` returns only if the
  // event is heeded.
  push(e);
  const auto start = std::chrono::steady_clock::now();
  window->run(stage);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

  engine::SdlSystem system(window.get());
  // The exit is asked for from inside the running loop, 0.1 s in. This is the second run of the
  // same window, so an earlier quit must not keep the loop from starting again.
  stage.callLater(0.1, &stage.root(), [&] { system.exitApplication(); });
  window->run(stage);
  EXPECT_TRUE(system.exitRequested());
}

}  // namespace
