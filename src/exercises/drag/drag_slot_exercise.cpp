/*
 * Runs the drag-to-slot exercise from page set-up to replay. onEnterPage turns the row's
 * parameters into DragArr and DropArr, and init records each item's home and wires its press. A
 * press starts a drag, the release ends it, and dropWalk decides between slot and home. The check
 * button leads through check to judge, whose result picks the good or the wrong step. Homes, links
 * and free flags sit in two maps keyed by clip, which these steps share.
 */
#include "exercises/drag/drag_slot_exercise.h"

#include <algorithm>

#include "content/drag_rows.h"
#include "engine/console.h"
#include "engine/module.h"
#include "engine/stage.h"
#include "exercises/drag/drag_checks.h"

namespace courseware {

DragSlotParams pairedParams(const std::vector<int>& numbers) {
  DragSlotParams p;
  for (int k : numbers) {
    p.items.push_back("drag" + std::to_string(k));
    p.slots.push_back("drop" + std::to_string(k));
  }
  return p;
}

DragSlotExercise::DragSlotExercise(engine::Clip& clip)
    : engine::Component(clip), feedback_(clip), words_(*this, SpeakingVariant::Exercise) {}

std::optional<DragSlotParams> DragSlotExercise::findParams() const {
  const content::DragSlotRow* row = content::findDragSlotRow(modulePath(), symbolName());
  if (!row) return std::nullopt;
  DragSlotParams p = pairedParams(row->numbers);
  p.feedback = dragFeedbackSettings(row->kind, row->onePanelAtATime);
  p.feedback.goodPoint = row->goodPoint;
  p.feedback.wrongPoint = row->wrongPoint;
  p.againFromSetUp = row->againFromSetUp;
  p.testedPairs = row->testedPairs;
  p.revealOnWrong = row->revealOnWrong;
  for (int k = 0; k < row->speakingWords; ++k)
    p.wordSounds.push_back("sounds/activities/word" + std::to_string(k) + ".mp3");
  return p;
}

void DragSlotExercise::onEnterPage(int page) {
  if (page != 1) return;
  clip().stop();
  std::optional<DragSlotParams> found = findParams();
  ready_ = found.has_value();
  if (!ready_) {
    engine::debugLog(modulePath() + ": no drag exercise parameters for " + symbolName());
    return;
  }
  params_ = std::move(*found);
  // Settings go in before setUp, because setUp disarms both buttons under the handler names they
  // hold.
  feedback_.settings() = params_.feedback;
  feedback_.setUp([this](engine::Event&) { check(); }, [this](engine::Event&) { playAgain(); });
  words_.reset(params_.wordSounds);
  buildLists();
  currentObj = nullptr;
  flag = false;
  flagDrag = false;
  // Stays between buildLists and init: a variant reads the finished lists here, and the hooks
  // called by init may use the fields it sets.
  setUpVariant();
  init();
}

engine::ClipPtr DragSlotExercise::needChild(const std::string& name) const {
  engine::ClipPtr c = clip().child(name);
  if (!c) engine::debugLog(modulePath() + " " + symbolName() + ": no " + name + "; left out");
  return c;
}

// The lists come from the parameters' names, never from the children present.
void DragSlotExercise::buildLists() {
  DragArr.clear();
  DropArr.clear();
  items_.clear();
  slots_.clear();
  if (params_.paired) {
    // Lists of unequal length are cut to the shorter, so DragArr[k] and DropArr[k] stay partners.
    const std::size_t n = std::min(params_.items.size(), params_.slots.size());
    for (std::size_t k = 0; k < n; ++k) {
      engine::ClipPtr item = needChild(params_.items[k]);
      engine::ClipPtr slot = needChild(params_.slots[k]);
      if (!item || !slot) continue;  // the pair is left out
      DragArr.push_back(item);
      DropArr.push_back(slot);
    }
  } else {
    for (const std::string& name : params_.items)
      if (engine::ClipPtr item = needChild(name)) DragArr.push_back(item);
    for (const std::string& name : params_.slots)
      if (engine::ClipPtr slot = needChild(name)) DropArr.push_back(slot);
  }
  for (const auto& item : DragArr) items_[item.get()] = {};
  for (const auto& slot : DropArr) slots_[slot.get()] = {};
}

void DragSlotExercise::init() {
  if (!ready_) return;
  if (!params_.wordSounds.empty()) words_.wire();
  for (std::size_t k = 0; k < DragArr.size(); ++k) {
    engine::Clip& item = *DragArr[k];
    ItemProps& p = props(item);
    // Home is wherever the item lies now, so init must run only with the items in their starting
    // places.
    p.xPos = item.x();
    p.yPos = item.y();
    item.on(engine::EventType::Press, "dragObj",
            [this](engine::Event& e) { dragObj(*e.currentTarget); });
    item.setMouseChildren(false);
    item.setHandCursor(true);
    onInitItem(k, item);
  }
  for (const auto& slot : DropArr) setFree(*slot, true);
  // Without this setting, again becomes clickable only through a good check.
  if (params_.againFromSetUp) feedback_.armAgain();
}

void DragSlotExercise::dragObj(engine::Clip& item) {
  currentObj = &item;
  // setUp leaves the check button disarmed, so the first grab is what makes a check possible.
  feedback_.armCheck();
  stage().startDrag(item);
  stage().on(engine::EventType::Release, "dropObj", &clip(), [this](engine::Event&) { dropObj(); });
  // Freed at the grab, so the item can be dropped back where it came from: drag0 lifted off drop2
  // finds drop2 free again.
  if (engine::Clip* slot = props(item).dropObj) setFree(*slot, true);
  onGrab(item);
}

void DragSlotExercise::dropObj() {
  stage().stopDrag();
  stage().off(engine::EventType::Release, "dropObj", &clip());
  if (!currentObj) return;
  // dropWalk sets flag but does not clear it; a true value left from the previous drop would keep
  // a missed item from going home.
  flag = false;
  dropWalk(*currentObj);
  onDrop(*currentObj);
}

void DragSlotExercise::dropWalk(engine::Clip& item) {
  // Every slot is tried in list order, from wherever the item lies by then.
  for (const auto& slot : DropArr) {
    if (!slotFree(*slot) || !item.overlaps(*slot)) continue;
    setFree(*slot, false);
    snapOnto(item, *slot);
    flag = true;
    props(item).dropObj = slot.get();
  }
  if (flag) return;
  sendHome(item);
  if (engine::Clip* linked = props(item).dropObj) setFree(*linked, true);
  // With the link kept, a later grab of this item would free the old slot even if another item had
  // taken it by then.
  clearLink(item);
}

bool DragSlotExercise::judge() {
  flagDrag = true;
  std::size_t tested = DragArr.size();
  // With six pairs and testedPairs 4, pairs 0 to 3 are judged; min keeps the limit inside the list
  // when pairs were left out.
  if (params_.testedPairs > 0)
    tested = std::min(tested, static_cast<std::size_t>(params_.testedPairs));
  for (std::size_t k = 0; k < tested; ++k) {
    engine::Clip& item = *DragArr[k];
    // Item and slot share an index, which holds only for paired lists; a variant with unpaired
    // ones needs its own judge.
    if (item.overlaps(*DropArr[k])) continue;
    sendHome(item);
    setFree(*DropArr[k], true);
    clearLink(item);
    flagDrag = false;
    onWrongItem(k, item);
  }
  return flagDrag;
}

void DragSlotExercise::check() {
  flagDrag = judge();
  if (DragArr.empty()) {
    // Nothing to judge is never a solved exercise.
    engine::debugLog(modulePath() + " " + symbolName() + ": no item to check");
    flagDrag = false;
  }
  if (!flagDrag) {
    checkPostions();
    return;
  }
  feedback_.goodStep();
  lockAll(true);
  onGoodCheck();
}

void DragSlotExercise::checkPostions() {
  feedback_.wrongStep();
  if (params_.revealOnWrong) revealAnswers();
  onWrongCheck();
}

void DragSlotExercise::revealAnswers() {
  std::size_t tested = DragArr.size();
  if (params_.testedPairs > 0)
    tested = std::min(tested, static_cast<std::size_t>(params_.testedPairs));
  for (std::size_t k = 0; k < tested; ++k) {
    ItemProps& p = props(*DragArr[k]);
    p.xPos = DragArr[k]->x();
    p.yPos = DragArr[k]->y();
  }
  // Goes over all pairs, also those past testedPairs, and each snapped item stays locked until
  // restoreAnswers.
  for (std::size_t k = 0; k < DragArr.size() && k < DropArr.size(); ++k) {
    snapOnto(*DragArr[k], *DropArr[k]);
    DragArr[k]->setMouseEnabled(false);
  }
}

void DragSlotExercise::restoreAnswers() {
  for (std::size_t k = 0; k < DragArr.size(); ++k) {
    engine::Clip& item = *DragArr[k];
    sendHome(item);
    item.setMouseEnabled(true);
    clearLink(item);
    onAgainItem(k, item);
  }
  for (const auto& slot : DropArr) setFree(*slot, true);
}

// The order matters: again() disarms the again button that init may arm anew, and restoreAnswers
// moves the items back before init reads their positions as homes.
void DragSlotExercise::playAgain() {
  feedback_.again();
  restoreAnswers();
  init();
}

void DragSlotExercise::sendHome(engine::Clip& item) {
  // props creates an entry for an unknown clip, so an item outside the lists would be sent to 0,
  // 0.
  const ItemProps& p = props(item);
  item.setPosition(p.xPos, p.yPos);
}

void DragSlotExercise::snapOnto(engine::Clip& item, engine::Clip& slot) {
  item.setPosition(slot.x(), slot.y());
}

void DragSlotExercise::setFree(engine::Clip& slot, bool free) {
  slots_[&slot].Balnk = free;
}

void DragSlotExercise::lockAll(bool on) {
  for (const auto& item : DragArr) item->setMouseEnabled(!on);
}

// An unknown slot counts as taken, and looking it up with find adds no entry.
bool DragSlotExercise::slotFree(const engine::Clip& slot) const {
  auto it = slots_.find(&slot);
  return it != slots_.end() && it->second.Balnk;
}

engine::Clip* DragSlotExercise::slotOf(const engine::Clip& item) const {
  auto it = items_.find(&item);
  return it == items_.end() ? nullptr : it->second.dropObj;
}

// An unknown item is reported at its present position, so to a caller it seems not to have moved.
engine::Point DragSlotExercise::homeOf(const engine::Clip& item) const {
  auto it = items_.find(&item);
  return it == items_.end() ? engine::Point{item.x(), item.y()}
                            : engine::Point{it->second.xPos, it->second.yPos};
}

COURSEWARE_COMPONENT(DragSlotExercise);

namespace {
// The lambda runs at static initialisation to register the check; the bool exists only to trigger
// it.
const bool dragSlotChecked = [] {
  engine::ComponentRegistry::instance().setCheck(
      "DragSlotExercise", [](const engine::PlacementInfo& p) -> std::vector<std::string> {
        const content::DragSlotRow* row = content::findDragSlotRow(p.modulePath, p.symbol.name);
        if (!row) return {"no drag-to-slot row for " + p.modulePath + " " + p.symbol.name};
        const DragSlotParams params = pairedParams(row->numbers);
        std::vector<std::string> names = params.items;
        names.insert(names.end(), params.slots.begin(), params.slots.end());
        for (int k = 0; k < row->speakingWords; ++k) names.push_back("word" + std::to_string(k));
        return missingExerciseParts(p, names);
      });
  return true;
}();
}  // namespace

}  // namespace courseware
