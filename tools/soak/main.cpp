// courseware-soak: walks the whole course headless several times (every unit's every section
// and page, every story page, the dictionary), pressing every button a page offers and
// drawing each page, and prints the resident memory after each round.
//
//   courseware-soak [--app DIR] [--rounds N] [--no-render] [--verbose]
//
// Exit 0 when every round walked the course and, with three rounds or more, memory after the
// last round is within 5% of memory after the first; 1 otherwise.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/paths.h"
#include "app/session.h"
#include "course_walk.h"
#include "engine/backend/renderer.h"

int main(int argc, char** argv) {
  std::string appFolder = app::defaultAppFolder(argv[0]);
  int rounds = 3;
  bool render = true, verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--app" && i + 1 < argc) {
      appFolder = argv[++i];
    } else if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--no-render") {
      render = false;
    } else {
      std::fprintf(stderr,
                   "usage: courseware-soak [--app DIR] [--rounds N] [--no-render] [--verbose]\n");
      return 2;
    }
  }

  using Clock = std::chrono::steady_clock;
  auto session = app::Session::headless(appFolder);
  if (!session->start()) {
    std::fprintf(stderr, "soak: the launcher could not be read in %s\n", appFolder.c_str());
    return 1;
  }
  engine::Renderer renderer;
  walk::CourseWalk course(*session);
  long frames = 0;
  double renderMs = 0, worstMs = 0;
  if (render)
    course.onPage = [&](const std::string&) {
      const auto t = Clock::now();
      renderer.render(session->stage(), 1024, 768);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
      renderMs += ms;
      worstMs = std::max(worstMs, ms);
      ++frames;
    };
  if (verbose)
    course.onScreen = [](const std::string& where, int pages, int presses) {
      std::printf("  %-22s %3d pages %4d presses\n", where.c_str(), pages, presses);
    };
  if (!course.toMenu()) {
    std::fprintf(stderr, "soak: the menu was not reached\n");
    return 1;
  }
  std::printf("soak on %s, %d round(s)%s\n", appFolder.c_str(), rounds,
              render ? ", each page drawn at 1024x768" : "");
  std::printf("at the menu: %.1f MB resident\n", walk::residentMb());

  std::vector<double> memory;
  for (int r = 1; r <= rounds; ++r) {
    const auto t0 = Clock::now();
    const walk::Figures before = course.figures;
    std::string failure;
    if (!course.round(failure)) {
      std::printf("round %d FAILED: %s\n", r, failure.c_str());
      return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    memory.push_back(walk::residentMb());
    std::printf("round %d: %d screens, %d pages, %d presses in %.1f s; %.1f MB resident\n", r,
                course.figures.screens - before.screens, course.figures.pages - before.pages,
                course.figures.presses - before.presses, seconds, memory.back());
    std::fflush(stdout);
  }
  if (frames > 0)
    std::printf(
        "frame render of the course's pages at 1024x768: mean %.2f ms, worst %.2f ms over "
        "%ld frames\n",
        renderMs / frames, worstMs, frames);
  if (rounds >= 3) {
    const double growth = (memory.back() - memory.front()) / memory.front() * 100;
    const bool ok = growth <= 5;
    std::printf("memory after round %d vs round 1: %+.1f%% (limit +5%%): %s\n", rounds, growth,
                ok ? "ok" : "TOO MUCH GROWTH");
    return ok ? 0 : 1;
  }
  return 0;
}
