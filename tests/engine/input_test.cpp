// Input: keyed handlers, press/release/click rules, hit rules, roll-over, the hand cursor.
#include <gtest/gtest.h>

#include "support/test_stage.h"

namespace {

using engine::Clip;
using engine::ClipPtr;
using engine::EventType;

// These tests feed raw mouse, keyboard and text input to a Stage and check which clips hear about
// it, in what order and with what effect. Most place filled boxes at known points, so a coordinate
// decides the target. The fixture's record helper turns each event into a line in a shared log,
// which lets a test compare a whole sequence at once. Handlers are registered under a key, and
// those of a clip or an owner stop running once it is discarded.
ClipPtr box(engine::Stage& s, const std::string& name, double x, double y, double w = 50,
            double h = 50) {
  auto c = Clip::create(&s, name);
  c->graphics().beginFill(0x336699);
  c->graphics().drawRect(0, 0, w, h);
  c->setPosition(x, y);
  return c;
}

class InputTest : public ::testing::Test {
 protected:
  engine::Stage stage;
  std::vector<std::string> log;
  // The log line reads what@currentTarget<target, so one string shows both where the handler sits
  // and where the event began. The text also serves as the handler's key; recording the same text
  // twice for one clip and event would leave a single handler.
  void record(const ClipPtr& c, EventType t, const std::string& what) {
    c->on(t, what, [this, what](engine::Event& e) {
      log.push_back(what + "@" + e.currentTarget->name() + "<" + e.target->name());
    });
  }
};

TEST_F(InputTest, RegisteringTheSameKeyTwiceRunsTheHandlerOnce) {
  auto b = box(stage, "b", 0, 0);
  stage.root().addChild(b);
  int runs = 0;
  // Three registrations under one key must leave one handler, so a click adds 1 and not 3.
  for (int i = 0; i < 3; ++i) b->on(EventType::Click, "onClick", [&](engine::Event&) { ++runs; });
  stage.mouseDown(10, 10);
  stage.mouseUp(10, 10);
  EXPECT_EQ(runs, 1);
  // Removal goes by event type and key, so no reference to the handler itself is needed.
  b->off(EventType::Click, "onClick");
  stage.mouseDown(10, 10);
  stage.mouseUp(10, 10);
  EXPECT_EQ(runs, 1);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOnOneTargetReleaseDoesNot) {
  auto a = box(stage, "a", 0, 0), b = box(stage, "b", 100, 0);
  stage.root().addChild(a);
  stage.root().addChild(b);
  for (auto& c : {a, b}) {
    record(c, EventType::Press, "press");
    record(c, EventType::Release, "release");
    record(c, EventType::Click, "click");
  }
  stage.mouseDown(10, 10);
  // The press lands on a and the release on b. Each clip hears its own half, and without a common
  // target there is no click.
  stage.mouseUp(110, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"press@a<a", "release@b<b"}));
  log.clear();
  stage.mouseDown(110, 10);
  stage.mouseUp(120, 20);
  // The pointer moved within b between press and release, which still makes a click, and the click
  // comes after the release.
  EXPECT_EQ(log, (std::vector<std::string>{"press@b<b", "release@b<b", "click@b<b"}));
}

TEST_F(InputTest, HitRules) {
  struct Case {
    const char* what;
    std::function<void(Clip& top, Clip& button)> setup;
    const char* expectTarget;  // "" for none
  };
  // The scene for each case is a button that holds "label", with "top" covering both. A case
  // changes top or the button and names the clip that the same point should then hit.
  const std::vector<Case> cases = {
      {"topmost wins", [](Clip&, Clip&) {}, "top"},
      {"hidden takes no hit", [](Clip& t, Clip&) { t.setVisible(false); }, "label"},
      {"scale 0 takes no hit", [](Clip& t, Clip&) { t.setScaleX(0); }, "label"},
      {"alpha 0 still does", [](Clip& t, Clip&) { t.setAlpha(0); }, "top"},
      {"mouse-disabled passes through", [](Clip& t, Clip&) { t.setMouseEnabled(false); }, "label"},
      {"children off: the button takes the hit",
       [](Clip& t, Clip& b) {
         // Top has to be hidden first, or it would take the hit before the button's settings
         // mattered. The button draws nothing itself, so it is hit through the area of its label.
         t.setVisible(false);
         b.setMouseChildren(false);
       },
       "button"},
      {"children off and disabled: nothing",
       [](Clip& t, Clip& b) {
         t.setVisible(false);
         b.setMouseChildren(false);
         b.setMouseEnabled(false);
       },
       ""},
  };
  for (const auto& c : cases) {
    // A fresh stage for each case keeps one case's settings from leaking into the next; the
    // fixture's stage is not used here.
    engine::Stage s;
    auto button = Clip::create(&s, "button");
    auto label = box(s, "label", 0, 0);
    button->addChild(label);
    auto top = box(s, "top", 0, 0);
    s.root().addChild(button);
    s.root().addChild(top);
    c.setup(*top, *button);
    Clip* hit = s.hitTest({20, 20});
    // A null hit becomes an empty string, so the case that expects nothing goes through the same
    // comparison.
    EXPECT_EQ(hit ? hit->name() : std::string(), c.expectTarget) << c.what;
  }
}

TEST_F(InputTest, EventsBubbleWithTargetAndCurrentTarget) {
  auto button = Clip::create(&stage, "button");
  button->addChild(box(stage, "label", 0, 0));
  stage.root().addChild(button);
  record(button, EventType::Click, "click");
  stage.mouseDown(5, 5);
  stage.mouseUp(5, 5);
  // The label has no handler; its click rises to the button, which sees itself as current target
  // and the label as target.
  EXPECT_EQ(log, (std::vector<std::string>{"click@button<label"}));
}

TEST_F(InputTest, RollOverAndOutAndTheHandCursor) {
  auto b = box(stage, "b", 0, 0);
  b->setHandCursor(true);
  stage.root().addChild(b);
  record(b, EventType::RollOver, "over");
  record(b, EventType::RollOut, "out");
  stage.mouseMove(200, 200);
  EXPECT_FALSE(stage.handCursor());
  stage.mouseMove(10, 10);
  EXPECT_TRUE(stage.handCursor());
  // Moving inside the box must not report a second roll-over, as the two-line log below confirms.
  stage.mouseMove(20, 10);
  stage.mouseMove(300, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"over@b<b", "out@b<b"}));
}

TEST_F(InputTest, StageReleaseSeenAnywhereAndEndsWithItsOwner) {
  auto b = box(stage, "b", 0, 0);
  stage.root().addChild(b);
  int releases = 0;
  // The handler sits on the stage but is tied to b as its owner. It hears a release far outside b,
  // and it goes when b is discarded.
  stage.on(EventType::Release, "onUp", b.get(), [&](engine::Event&) { ++releases; });
  stage.mouseDown(500, 500);
  stage.mouseUp(600, 600);
  EXPECT_EQ(releases, 1);
  b->discard();
  stage.mouseUp(600, 600);
  EXPECT_EQ(releases, 1);
}

TEST_F(InputTest, HandlerMayDiscardItsOwnClip) {
  auto b = box(stage, "b", 0, 0);
  stage.root().addChild(b);
  b->on(EventType::Click, "bye", [&](engine::Event&) { b->discard(); });
  // This handler is registered second on the same event, so it would run next if discarding the
  // clip did not end the dispatch for it.
  b->on(EventType::Click, "after", [&](engine::Event&) { ADD_FAILURE() << "ran after discard"; });
  stage.mouseDown(5, 5);
  stage.mouseUp(5, 5);
  // The test's own pointer keeps the object alive after the discard, so its state can still be
  // read.
  EXPECT_TRUE(b->discarded());
  EXPECT_EQ(stage.root().numChildren(), 0);
}

TEST_F(InputTest, FocusTypingAndMaximumLength) {
  auto f = Clip::create(&stage, "field");
  auto& tf = f->textField();
  tf.setInput(true);
  tf.setMaxChars(3);
  stage.root().addChild(f);
  int focusIns = 0;
  f->on(EventType::FocusIn, "onFocusIn", [&](engine::Event&) { ++focusIns; });
  stage.setFocus(f.get());
  stage.setFocus(f.get());
  EXPECT_EQ(focusIns, 1) << "no focus-in when the field already has the focus";
  stage.textInput("ab");
  stage.textInput("cd");
  EXPECT_EQ(tf.text(), "abc");
  stage.keyDown("Backspace");
  EXPECT_EQ(tf.text(), "ab");
  tf.setSelectable(false);
  stage.textInput("z");
  EXPECT_EQ(tf.text(), "ab") << "a field made unselectable takes no typing";
  EXPECT_EQ(stage.focus(), nullptr) << "and gives up the focus";
}

// Tab and Shift+Tab go round the editable fields on screen in display order: a parent's
// fields before a later sibling's, hidden, fixed and unselectable fields skipped.
TEST_F(InputTest, TabGoesRoundTheEditableFieldsInDisplayOrder) {
  auto field = [&](Clip& parent, const std::string& name, bool input, bool selectable) {
    auto f = Clip::create(&stage, name);
    f->textField().setInput(input);
    f->textField().setSelectable(selectable);
    parent.addChild(f);
    return f;
  };
  auto group = Clip::create(&stage, "group");
  stage.root().addChild(group);
  auto first = field(*group, "first", true, true);
  field(*group, "fixed", false, true);
  auto hidden = Clip::create(&stage, "hidden");
  hidden->setVisible(false);
  stage.root().addChild(hidden);
  field(*hidden, "behindHidden", true, true);
  field(stage.root(), "locked", true, false);
  auto last = field(stage.root(), "last", true, true);
  std::vector<std::string> focusIns;
  for (Clip* c : {first.get(), last.get()})
    c->on(EventType::FocusIn, "probe", [&, c](engine::Event&) { focusIns.push_back(c->name()); });

  for (const char* key : {"Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab"}) stage.keyDown(key);
  EXPECT_EQ(focusIns, (std::vector<std::string>{"first", "last", "first", "last", "first"}));
  stage.setFocus(nullptr);
  stage.keyDown("Shift+Tab");
  EXPECT_EQ(stage.focus(), last.get()) << "back from no field: the last";
}

}  // namespace
