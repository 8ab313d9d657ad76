#pragma once
// The drag-to-slot exercise: the pupil drags items `drag<k>` onto slots `drop<k>`. An item
// released over a free slot snaps onto it (and goes on taking later free slots that it still
// overlaps from there); anywhere else it goes home. The check judges each item by the overlap
// with its own slot, sends the wrong ones home and answers by the feedback protocol; a solved
// exercise locks its items until again.
//
// Variants and extensions derive from it:
//   - parameters: findParams() (another family's row table);
//   - rules: dropWalk(), judge(), restoreAnswers() (the category sort, the decoy);
//   - observers: the on...() hooks, called at fixed points of each step (a connector line
//     per item hooks grab, init, wrong item, wrong check and again).

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/speaking_word.h"
#include "engine/component.h"
#include "exercises/feedback/feedback.h"

namespace courseware {

// What one placement of the template needs to know.
struct DragSlotParams {
  std::vector<std::string> items;  // DragArr, by name, in list order
  std::vector<std::string> slots;  // DropArr, by name, in list order
  // Whether item n belongs on slot n (a missing child then drops its whole pair).
  bool paired = true;
  FeedbackSettings feedback;
  bool againFromSetUp = false;          // init arms the again button
  int testedPairs = 0;                  // the check judges the first n pairs (0: all)
  bool revealOnWrong = false;           // a wrong check puts every item on its slot, locked
  std::vector<std::string> wordSounds;  // speaking words word0.., wired by init
};

// "drag<k>" / "drop<k>" for each k.
DragSlotParams pairedParams(const std::vector<int>& numbers);

class DragSlotExercise : public engine::Component {
 public:
  explicit DragSlotExercise(engine::Clip& clip);
  void onEnterPage(int page) override;

  // Read-only views, for the protocol's observers and for inspection.
  const std::vector<engine::ClipPtr>& dragArr() const { return DragArr; }
  const std::vector<engine::ClipPtr>& dropArr() const { return DropArr; }
  const Feedback& feedback() const { return feedback_; }
  bool slotFree(const engine::Clip& slot) const;         // `Balnk`
  engine::Clip* slotOf(const engine::Clip& item) const;  // the item link, or null
  engine::Point homeOf(const engine::Clip& item) const;  // `xPos`, `yPos`
  bool locked(const engine::Clip& item) const { return !item.mouseEnabled(); }

 protected:
  struct ItemProps {
    double xPos = 0, yPos = 0;
    engine::Clip* dropObj = nullptr;  // the slot it was last snapped onto
  };
  struct SlotProps {
    bool Balnk = true;  // free
  };

  // The placement's parameters; none leaves the exercise inert with a debug line.
  virtual std::optional<DragSlotParams> findParams() const;
  // After the lists are built and before the first init: a variant's own fields.
  virtual void setUpVariant() {}

  // Rules a variant may replace.
  virtual void dropWalk(engine::Clip& item);  // sets `flag`
  virtual bool judge();                       // the check; returns flagDrag
  virtual void restoreAnswers();              // again: items home, unlocked, slots free

  // Observer hooks, all empty here.
  virtual void onInitItem(std::size_t k, engine::Clip& item) { (void)k, (void)item; }
  virtual void onGrab(engine::Clip& item) { (void)item; }
  virtual void onDrop(engine::Clip& item) { (void)item; }
  virtual void onWrongItem(std::size_t k, engine::Clip& item) { (void)k, (void)item; }
  virtual void onWrongCheck() {}
  virtual void onGoodCheck() {}
  virtual void onAgainItem(std::size_t k, engine::Clip& item) { (void)k, (void)item; }

  // The steps, for variants that build on them.
  void init();
  void dragObj(engine::Clip& item);
  void dropObj();
  void check();
  void checkPostions();
  void playAgain();

  // Helpers on items and slots.
  void sendHome(engine::Clip& item);
  void snapOnto(engine::Clip& item, engine::Clip& slot);
  void setFree(engine::Clip& slot, bool free);
  void clearLink(engine::Clip& item) { items_[&item].dropObj = nullptr; }
  void lockAll(bool locked);
  ItemProps& props(engine::Clip& item) { return items_[&item]; }

  const DragSlotParams& params() const { return params_; }
  Feedback& protocol() { return feedback_; }

  // The template's fields.
  std::vector<engine::ClipPtr> DragArr;
  std::vector<engine::ClipPtr> DropArr;
  engine::Clip* currentObj = nullptr;
  bool flag = false;
  bool flagDrag = false;

 private:
  void buildLists();
  void revealAnswers();
  engine::ClipPtr needChild(const std::string& name) const;

  DragSlotParams params_;
  bool ready_ = false;
  Feedback feedback_;
  SpeakingWords words_;
  std::map<const engine::Clip*, ItemProps> items_;
  std::map<const engine::Clip*, SlotProps> slots_;
};

}  // namespace courseware
