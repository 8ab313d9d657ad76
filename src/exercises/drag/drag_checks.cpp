/*
 * Supplies the drag exercises with two stateless helpers: handler names chosen by kind, and one
 * combined list of the parts a placement lacks.
 */
#include "exercises/drag/drag_checks.h"

#include "exercises/feedback/feedback_checks.h"
#include "shell/placement_checks.h"

namespace courseware {

FeedbackSettings dragFeedbackSettings(content::DragHandlerKind kind, bool onePanelAtATime) {
  FeedbackSettings s;
  const bool answerKind = kind == content::DragHandlerKind::CheckAnswer;
  s.checkHandler = answerKind ? "checkAnswer" : "checkWords";
  // The two keys differ only in letter case and so are distinct handler names; keep each spelling
  // as it stands.
  s.wrongCloseHandler = answerKind ? "removeFeedback" : "removefeedBack";
  s.againHandler = "playAgain";
  s.goodCloseHandler = "removegood";
  s.goodReplacesWrong = onePanelAtATime;
  return s;
}

std::vector<std::string> missingExerciseParts(const engine::PlacementInfo& p,
                                              const std::vector<std::string>& children) {
  std::vector<std::string> missing = missingChildren(p, children);
  for (std::string& m : missingFeedbackParts(p)) missing.push_back(std::move(m));
  return missing;
}

}  // namespace courseware
