#include "engine/backend/window.h"

#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/backend/renderer.h"
#include "engine/console.h"
#include "engine/damage.h"
#include "engine/stage.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Resting, the loop still wakes this often: a quit() from another thread and the system
// hooks' housekeeping are seen within this time.
constexpr long kRestWakeMs = 250;

// Drivers whose event wait sleeps in the kernel; SDL polls every millisecond on the others,
// so there the loop sleeps by itself and polls once per wake-up.
bool driverWaitsForEvents() {
  const char* d = SDL_GetCurrentVideoDriver();
  if (!d) return false;
  for (const char* w : {"x11", "wayland", "windows", "cocoa"})
    if (std::strcmp(d, w) == 0) return true;
  return false;
}

// Drivers that give a window a plain framebuffer in memory (on X11 a shared-memory image).
bool hasOwnFramebuffer(const char* driver) {
  for (const char* d : {"x11", "windows", "cocoa", "haiku", "offscreen", "dummy"})
    if (std::strcmp(driver, d) == 0) return true;
  return false;
}

// Whether a Wayland session could be reached. Without one, and without an X display, SDL
// would still probe Wayland, whose client library then prints "XDG_RUNTIME_DIR is invalid
// or not set" on the console when that variable is missing.
bool waylandPossible() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return runtime && *runtime && stat(runtime, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string keyName(SDL_Keycode key) {
  if (key == SDLK_KP_ENTER) return "Return";
  return SDL_GetKeyName(key);  // "Backspace", "Tab", "Return", "Left", "A", ...
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  // The window's own framebuffer: frames come finished from Cairo and only their damaged
  // rectangles are copied into it and shown, where a renderer would copy and present the
  // whole window every frame.
  SDL_Surface* shown = nullptr;  // owned by the window
  int shownW = 0, shownH = 0;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  bool handShown = false;
  bool waits = false;
  bool exposed = true;  // the window needs its picture again even if nothing changed
  std::function<void()> wake;
  Renderer renderer;
  long frames = 0, ticks = 0;

  ~Impl() {
    if (window) SDL_DestroyWindow(window);
    if (arrow) SDL_FreeCursor(arrow);
    if (hand) SDL_FreeCursor(hand);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The size of the window's surface, which frames are drawn at.
  void outputSize(int& w, int& h) const {
    w = shownW;
    h = shownH;
    if (!shown) SDL_GetWindowSizeInPixels(window, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
  }

  // Window coordinates (SDL's mouse units) to stage coordinates.
  Point toStage(int x, int y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    outputSize(ow, oh);
    const double sx = ww > 0 ? double(ow) / ww : 1, sy = wh > 0 ? double(oh) / wh : 1;
    return renderer.toStage({x * sx, y * sy});
  }

  void draw(Stage& stage) {
    // The window's surface is made again after a resize; a new one shows nothing yet.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const bool resized = surface != shown || surface->w != shownW || surface->h != shownH;
    if (!stage.dirty() && !exposed && !resized) return;
    shown = surface;
    shownW = surface->w;
    shownH = surface->h;
    const Damage damage = stage.takeDamage();
    const bool whole = exposed || resized || frames == 0;
    std::vector<PixelRect> rects;
    if (whole) {
      renderer.render(stage, shownW, shownH);
      rects.push_back({0, 0, renderer.width(), renderer.height()});
    } else {
      rects = renderer.render(stage, shownW, shownH, damage);
    }
    exposed = false;
    if (rects.empty()) return;
    ++frames;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(renderer.data()), renderer.width(), renderer.height(), 32,
        renderer.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (!frame) return;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> update;
    for (const PixelRect& r : rects) {
      SDL_Rect from{r.x, r.y, r.width, r.height};
      SDL_Rect to = from;
      SDL_BlitSurface(frame, &from, surface, &to);
      update.push_back(from);
    }
    SDL_FreeSurface(frame);
    SDL_UpdateWindowSurfaceRects(window, update.data(), static_cast<int>(update.size()));
  }

  void updateCursor(const Stage& stage) {
    const bool want = stage.handCursor();
    if (want == handShown) return;
    handShown = want;
    SDL_Cursor* c = want ? hand : arrow;
    if (c) SDL_SetCursor(c);  // drivers without system cursors have none: nothing to do
  }

  // Returns false when the event ends the loop.
  bool handle(const SDL_Event& e, Stage& stage) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_MOUSEMOTION: {
        Point p = toStage(e.motion.x, e.motion.y);
        stage.mouseMove(p.x, p.y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        Point p = toStage(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          stage.mouseDown(p.x, p.y);
        } else {
          stage.mouseUp(p.x, p.y);
        }
        break;
      }
      case SDL_TEXTINPUT:
        stage.textInput(e.text.text);
        break;
      case SDL_KEYDOWN:
        stage.keyDown(((e.key.keysym.mod & KMOD_SHIFT) && e.key.keysym.sym == SDLK_TAB)
                          ? "Shift+Tab"
                          : keyName(e.key.keysym.sym));
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          exposed = true;
        break;
      default:
        break;
    }
    return true;
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const std::string& title, bool fullScreen, int width,
                                     int height, std::string& error) {
  // The window's frames come finished from Cairo: a plain shared-memory framebuffer shows
  // them, where SDL would otherwise load a GPU (or software GL) driver of 50 MB and more.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const char* askedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool asked = askedFor && *askedFor;
  const bool probeWayland = waylandPossible();
  if (!asked && !std::getenv("DISPLAY") && !probeWayland)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm,offscreen");
  const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!asked) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (init != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to its offscreen driver on its own; only a run that
  // asked for a driver without a screen (tests, benchmarks, CI) should get one.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && !asked &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error = std::string("SDL found no screen, only its ") + driver + " driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Drivers without a framebuffer of their own (Wayland, KMS/DRM) show the window's surface
  // through a renderer's texture; SDL decides that at the first surface it makes.
  if (driver && !hasOwnFramebuffer(driver))
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1", SDL_HINT_DEFAULT);
  auto impl = std::make_unique<Impl>();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_DisplayMode desktop;
  if (fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made at the desktop's size as well: without a window manager (a bare X server, Xvfb)
    // the full-screen request alone leaves the window at its first size.
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      width = desktop.w;
      height = desktop.h;
      x = y = 0;
    }
  }
  impl->window =
      SDL_CreateWindow(title.c_str(), x, y, std::max(1, width), std::max(1, height), flags);
  if (!impl->window) {
    error = SDL_GetError();
    return nullptr;
  }
  if (!SDL_GetWindowSurface(impl->window)) {
    error = SDL_GetError();
    return nullptr;
  }
  impl->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  impl->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  impl->waits = driverWaitsForEvents();
  SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::run(Stage& stage) {
  Impl& m = *impl_;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / Stage::kFrameRate));
  m.draw(stage);
  auto next = Clock::now() + period;
  bool resting = false;
  SDL_Event e;
  while (!quit_) {
    if (m.wake) m.wake();
    // Nothing moves: no tick is run, and the loop sleeps in the event wait until input
    // (or the next wake-up) instead of waking at every frame.
    const bool ticking = stage.needsTicks();
    const auto now = Clock::now();
    if (ticking && resting) next = now + period;  // the first frame after a rest is a whole one
    resting = !ticking;
    if (ticking && now >= next) {
      stage.tick();
      ++m.ticks;
      next += period;
      // After a long stall (a slow load, a suspended machine) go on from now instead of
      // running the missed ticks in a burst.
      if (now - next > 5 * period) next = now + period;
      m.draw(stage);
      m.updateCursor(stage);
      continue;
    }
    long wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    if (!ticking) wait = m.waits ? kRestWakeMs : static_cast<long>(1000 / Stage::kFrameRate);
    bool got = false;
    if (m.waits) {
      got = SDL_WaitEventTimeout(&e, static_cast<int>(wait)) != 0;
    } else {
      SDL_Delay(static_cast<Uint32>(wait));
      got = SDL_PollEvent(&e) != 0;
    }
    while (got && !quit_) {
      if (!m.handle(e, stage)) quit_ = true;
      got = SDL_PollEvent(&e) != 0;
    }
    // What the input changed (a dragged thumb, an item, a text) shows at once, without
    // waiting for the next tick.
    if (!quit_) m.draw(stage);
    m.updateCursor(stage);
  }
  quit_ = false;  // the request is spent: a later run() goes on until the next one
}

void Window::onWake(std::function<void()> fn) {
  impl_->wake = std::move(fn);
}

void Window::setFullScreen(bool on) {
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    debugLog(std::string("full screen could not be switched: ") + SDL_GetError());
  impl_->exposed = true;
}

bool Window::fullScreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

long Window::framesDrawn() const {
  return impl_->frames;
}
long Window::ticksRun() const {
  return impl_->ticks;
}

}  // namespace engine
