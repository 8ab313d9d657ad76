#pragma once
// The application folder's course.json: the course settings the program reads at run time
// (the intro's two addresses), copied from the lesson data's course.json.

#include <string>

#include "lessons.h"

namespace gen {

// The file's text; throws when the lesson data lacks an address.
std::string courseFile(const Lessons& lessons);

}  // namespace gen
