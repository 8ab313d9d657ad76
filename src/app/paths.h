#pragma once
// Where the programs find the application folder: the folder "app" beside the executable.

#include <string>

namespace app {

// The folder that holds the running executable (argv0's folder when it cannot be read).
std::string programFolder(const char* argv0);
std::string defaultAppFolder(const char* argv0);

}  // namespace app
