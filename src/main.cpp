// courseware: the courseware full screen on the application folder (the folder "app" beside
// the executable, or --app DIR), with sound. Without a display it runs the built-in road
// headless instead and says where its screenshot is.
#include <iostream>
#include <random>
#include <string>

#include "app/paths.h"
#include "app/script.h"
#include "app/session.h"
#include "engine/backend/sdl_audio.h"
#include "engine/backend/sdl_system.h"
#include "engine/backend/window.h"

int main(int argc, char** argv) {
  std::string appFolder = app::defaultAppFolder(argv[0]);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--app" && i + 1 < argc) {
      appFolder = argv[++i];
    } else {
      std::cerr << "usage: courseware [--app DIR]\n";
      return 2;
    }
  }

  std::string error;
  auto window = engine::Window::open("English courseware", true, 1024, 768, error);
  if (!window) {
    std::cout << "No display available (" << error << "): running the built-in road headless.\n";
    return app::runRoad(appFolder, app::programFolder(argv[0]) + "/road.png", std::cout);
  }
  engine::SdlSystem system(window.get());
  auto sounds = engine::makeDeviceSoundEngine(appFolder);
  app::Session session(appFolder, *sounds, system, std::random_device{}());
  session.start();
  window->run(session.stage());
  return 0;
}
