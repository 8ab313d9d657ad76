#pragma once
// What the drag exercises share: their feedback settings by handler kind, and their
// content check.

#include <string>
#include <vector>

#include "content/drag_rows.h"
#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

// The drag exercises' protocol: handler names of the kind, `Good` above an open `Wrong`
// unless one panel at a time, closes that remove.
FeedbackSettings dragFeedbackSettings(content::DragHandlerKind kind, bool onePanelAtATime);

// The named children, the buttons and the module's panels that the placement lacks.
std::vector<std::string> missingExerciseParts(const engine::PlacementInfo& p,
                                              const std::vector<std::string>& children);

}  // namespace courseware
