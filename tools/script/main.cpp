// courseware-script: runs the courseware headless (silent audio, virtual clock) and plays a
// script of pupil actions on it, from a file or from standard input.
//
//   courseware-script [--app DIR] [SCRIPT]    exit 0: passed, 1: an expect failed, 2: bad line
//   courseware-script [--app DIR] --road      start, two seconds, a screenshot
#include <fstream>
#include <iostream>
#include <string>

#include "app/paths.h"
#include "app/script.h"
#include "app/session.h"

int main(int argc, char** argv) {
  std::string appFolder = app::defaultAppFolder(argv[0]);
  std::string scriptFile;
  bool road = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--app" && i + 1 < argc) {
      appFolder = argv[++i];
    } else if (a == "--road") {
      road = true;
    } else if (scriptFile.empty() && a.rfind("--", 0) != 0) {
      scriptFile = a;
    } else {
      std::cerr << "usage: courseware-script [--app DIR] [SCRIPT | --road]\n";
      return 2;
    }
  }
  if (road) return app::runRoad(appFolder, app::programFolder(argv[0]) + "/road.png", std::cout);

  std::ifstream file;
  if (!scriptFile.empty()) {
    file.open(scriptFile);
    if (!file) {
      std::cerr << "cannot read the script " << scriptFile << "\n";
      return 2;
    }
  }
  auto session = app::Session::headless(appFolder);
  if (!session->start())
    std::cerr << "the launcher module could not be read in " << appFolder << "\n";
  app::ScriptRunner runner(*session, std::cout, std::cerr);
  return runner.run(scriptFile.empty() ? std::cin : file);
}
