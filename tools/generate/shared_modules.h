#pragma once
// The modules that several families fill with pages: the sixty unit sections, the five
// stories and the dictionary. Each gets its page container, pages from the lesson data and
// the pages registered for it (registry.h), in order (shared_pages.h says where each goes);
// it also names the sounds that belong to the module as a whole (opening sounds, narrations,
// the unit's dialogue).

#include "registry.h"

namespace gen {

// Runs after every module generator, so generators may still register pages while they run.
void buildSharedModules(GenContext& ctx);

}  // namespace gen
