#pragma once
// The paged modules of the generated course, shared by the content tests that walk every
// page: the section and story modules, and the clip whose pages are their pages.

#include <string>
#include <vector>

#include "content/container_rows.h"
#include "content/row_lookup.h"
#include "engine/stage.h"

namespace course_pages {

inline std::vector<std::string> pagedModules() {
  namespace rows = courseware::content;
  std::vector<std::string> out;
  for (int unit = 1; unit <= 10; ++unit)
    for (const char* section : {"reading", "grammar", "activities", "review", "workbook"})
      out.push_back(rows::unitModulePath(unit, section));
  for (int story = 1; story <= 5; ++story) out.push_back(rows::storyModulePath(story));
  return out;
}

// The activities root makes its page container itself; the other modules page their root.
inline engine::ClipPtr pageContainer(engine::Stage& stage) {
  if (stage.root().numChildren() == 0) return nullptr;
  engine::ClipPtr root = stage.root().childAt(0);
  if (engine::ClipPtr main = root->child(courseware::content::kActivitiesContainerName))
    return main;
  return root;
}

}  // namespace course_pages
