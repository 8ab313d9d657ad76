// courseware-inventory [APP_DIR]: lists every component placement of the application folder
// (build/app by default) and what each one lacks; exits 1 when anything is missing.

#include <iostream>

#include "inventory.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: courseware-inventory [APP_DIR]\n";
    return 2;
  }
  const std::string appDir = argc == 2 ? argv[1] : "build/app";
  bool complete = true;
  for (const inventory::Line& line : inventory::take(appDir)) {
    std::cout << line.text() << "\n";
    complete = complete && line.ok();
  }
  return complete ? 0 : 1;
}
