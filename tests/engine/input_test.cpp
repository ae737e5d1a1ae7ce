/*
 * Checks how presses, moves and releases become handler calls on UI elements. Each test builds its
 * elements, runs one frame, and only then sends pointer input, mostly through the harness and in
 * the last test as raw SDL events. A raycast picks the element under the pointer, and the event
 * goes to it or to an ancestor that handles it. Recorders add what they receive to one log held by
 * the fixture, so comparing that log checks the order of events across elements as well as within
 * one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Writes every pointer event it gets into a shared log as "name:Event".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  Recorder(std::vector<std::string>* log, bool drags = true) : log_(log), drags_(drags) {}
  void OnPointerDown(const PointerEvent& e) override { Add("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Add("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Add("Click", e); }
  void OnPointerExit(const PointerEvent& e) override { Add("Exit", e); }
  void OnBeginDrag(const PointerEvent& e) override { Add("BeginDrag", e); }
  // Keeps the movement as well, so tests can check how far each drag step went and not just that
  // it came.
  void OnDrag(const PointerEvent& e) override {
    Add("Drag", e);
    deltas.push_back(e.delta);
  }
  void OnEndDrag(const PointerEvent& e) override { Add("EndDrag", e); }
  std::vector<glm::vec2> deltas;
  std::vector<int> pointerIds;

 private:
  // Adds one pointer id per event, so a test can tell that no other pointer's events reached this
  // element.
  void Add(const char* what, const PointerEvent& e) {
    log_->push_back(gameObject()->Name() + ":" + what);
    pointerIds.push_back(e.pointerId);
  }
  // Borrowed from the creator; recorders given the same log interleave their entries in the order
  // the events arrive.
  std::vector<std::string>* log_;
  bool drags_;
};

class Input : public ::testing::Test {
 protected:
  Harness h{400, 300};
  std::vector<std::string> log;

  // Scaling is off so that element positions equal pointer coordinates in the 400x300 window.
  // Inside this class the method hides the component of the same name, hence the engine:: in front
  // of it.
  GameObject& Canvas(const std::string& name, int order = 0) {
    GameObject& root = h.CreateCanvas(name, order);
    root.GetComponent<engine::Canvas>()->scaleWithScreenSize = false;
    return root;
  }

  // An image element centred at (x, y), with a recorder unless told otherwise.
  GameObject* Element(GameObject& parent, const std::string& name, float x, float y, float size = 60,
                      bool record = true) {
    GameObject* o = parent.CreateChild(name);
    // Both anchors sit in the parent's lower left corner, so positions count from there: an
    // element of size 60 at (100, 100) covers 70 to 130 both ways.
    o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
    o->Rect().anchoredPosition = {x, y};
    o->Rect().sizeDelta = {size, size};
    // The image is what the raycast can hit; a recorder alone only listens.
    o->AddComponent<Image>();
    if (record) o->AddComponent<Recorder>(&log);
    return o;
  }

  using Log = std::vector<std::string>;
};

}  // namespace

TEST_F(Input, TopmostShownTargetGetsThePress) {
  GameObject& low = Canvas("Low", 0);
  GameObject& high = Canvas("High", 3);
  Element(low, "under", 100, 100);
  GameObject* over = Element(low, "over", 110, 100);
  GameObject* other = Element(high, "otherCanvas", 300, 100);
  Element(low, "belowOther", 300, 100);  // later sibling, but on the lower canvas
  h.Frames(1);

  // Both elements cover x = 105, one spanning 70 to 130 and the other 80 to 140. The later sibling
  // is drawn on top and takes the whole tap.
  h.Tap({105, 100});
  EXPECT_EQ(log, (Log{"over:Down", "over:Up", "over:Click", "over:Exit"}));

  log.clear();
  over->GetComponent<Image>()->raycastTarget = false;  // drawn, but not hit
  h.Tap({105, 100});
  EXPECT_EQ(log, (Log{"under:Down", "under:Up", "under:Click", "under:Exit"}));

  log.clear();
  h.Tap({300, 100});
  EXPECT_EQ(log, (Log{"otherCanvas:Down", "otherCanvas:Up", "otherCanvas:Click", "otherCanvas:Exit"}));

  log.clear();
  // Hiding takes effect at once: the next tap falls through to the lower canvas without a frame in
  // between.
  other->SetActive(false);
  h.Tap({300, 100});
  EXPECT_EQ(log, (Log{"belowOther:Down", "belowOther:Up", "belowOther:Click", "belowOther:Exit"}));

  log.clear();
  h.Tap({5, 5});  // nothing there
  EXPECT_TRUE(log.empty());
}

TEST_F(Input, CanvasGroupWithInputOffHidesItsSubtree) {
  GameObject& root = Canvas("UI");
  Element(root, "back", 100, 100, 200);
  GameObject* panel = Element(root, "panel", 100, 100, 100, false);
  // Its position counts from the panel's corner at (50, 50), which puts its centre at (100, 100)
  // on the canvas, over the middle of both larger elements.
  Element(*panel, "inPanel", 50, 50, 40);
  auto* group = panel->AddComponent<CanvasGroup>();
  h.Frames(1);

  h.Tap({100, 100});
  EXPECT_EQ(log, (Log{"inPanel:Down", "inPanel:Up", "inPanel:Click", "inPanel:Exit"}));
  log.clear();
  // Takes out the panel's own image along with its child. Had the panel still been hit, the tap
  // would not have reached the element behind it.
  group->blocksRaycasts = false;
  h.Tap({100, 100});
  EXPECT_EQ(log, (Log{"back:Down", "back:Up", "back:Click", "back:Exit"}));
}

TEST_F(Input, DragsAndReleaseGoToThePressedElementAndClickNeedsReleaseOverIt) {
  GameObject& root = Canvas("UI");
  GameObject* a = Element(root, "a", 100, 100);
  Element(root, "b", 250, 100);
  h.Frames(1);

  h.Press({100, 100});
  h.Move({130, 100});  // still on a, past the drag threshold
  h.Move({250, 110});  // over b
  h.Release({250, 110});
  // The pressed element keeps getting drags after the pointer has left it, and gets Up before
  // EndDrag. It gets no click, since the release came over b, and b hears only the exit as the
  // finger lifts.
  EXPECT_EQ(log, (Log{"a:Down", "a:BeginDrag", "a:Drag", "a:Exit", "a:Drag", "a:Up", "a:EndDrag", "b:Exit"}));
  // Each delta is the step since the previous position: 130 - 100 = 30, then (250 - 130, 110 -
  // 100) = (120, 10). The first includes the distance spent reaching the threshold.
  EXPECT_EQ(a->GetComponent<Recorder>()->deltas, (std::vector<glm::vec2>{{30, 0}, {120, 10}}));

  // Leaving and coming back before the release still clicks.
  log.clear();
  h.Press({100, 100});
  // This move is long enough to begin a drag, so the click expected below shows that dragging does
  // not rule one out; only the place of release counts.
  h.Move({250, 100});
  h.Move({105, 100});
  h.Release({105, 100});
  EXPECT_EQ(log.back(), "a:Exit");  // the finger lifted over a
  EXPECT_NE(std::find(log.begin(), log.end(), "a:Click"), log.end());

  // A small wobble is not a drag.
  log.clear();
  h.Press({100, 100});
  // A move of (3, 2) is about 3.6 long and stays under the drag threshold, so neither BeginDrag
  // nor Drag appears.
  h.Move({103, 102});
  h.Release({103, 102});
  EXPECT_EQ(log, (Log{"a:Down", "a:Up", "a:Click", "a:Exit"}));
}

TEST_F(Input, EventsBubbleToTheNearestAncestorWithAHandler) {
  GameObject& root = Canvas("UI");
  GameObject* buttonObject = Element(root, "button", 100, 100, 100, false);
  auto* button = buttonObject->AddComponent<Button>();
  GameObject* label = buttonObject->CreateChild("label");
  label->Rect().anchorMin = {0, 0};
  // Stretched over the whole button, so every hit on the button meets the label first.
  label->Rect().anchorMax = {1, 1};
  label->Rect().sizeDelta = {0, 0};
  label->AddComponent<Image>();  // a raycast target without handlers, in front of the button
  int clicks = 0, presses = 0, releases = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->onPress.AddListener([&] { ++presses; });
  button->onRelease.AddListener([&] { ++releases; });
  h.Frames(1);

  // The raycast returns the label itself; the search for a handler then climbs from it to the
  // button.
  EXPECT_EQ(h.app().input().Raycast({100, 100}), label);
  h.Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  h.Press({100, 100});
  h.Release({300, 250});  // released elsewhere
  // The point (300, 250) is outside the button, so no second click comes, yet the release still
  // reaches the button that was pressed and brings both other counts to 2.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(releases, 2);
}

TEST_F(Input, ButtonsRespectTheirOwnAndTheirGroupsInteractableFlag) {
  GameObject& root = Canvas("UI");
  GameObject* panel = root.CreateChild("panel");
  panel->Rect().anchorMin = {0, 0};
  panel->Rect().anchorMax = {1, 1};
  panel->Rect().sizeDelta = {0, 0};
  auto* group = panel->AddComponent<CanvasGroup>();
  GameObject* o = Element(*panel, "button", 100, 100, 80, false);
  auto* button = o->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Frames(1);

  struct Case {
    bool own, groupFlag;
    int expected;
  };
  // A click needs both flags on. They are read at the tap, as no frame runs between changing them
  // and tapping.
  for (Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    clicks = 0;
    button->interactable = c.own;
    group->interactable = c.groupFlag;
    h.Tap({100, 100});
    EXPECT_EQ(clicks, c.expected) << c.own << c.groupFlag;
  }
  // Not interactable is shown as a paler button.
  h.Frames(1);
  // The last case left the button's own flag on and the group's off, so the paler tint here comes
  // from the group.
  EXPECT_LT(o->GetComponent<Image>()->stateTint.a, 1.0f);
}

TEST_F(Input, TwoPointersDragTwoElementsAtOnce) {
  GameObject& root = Canvas("UI");
  GameObject* a = Element(root, "a", 100, 100);
  GameObject* b = Element(root, "b", 300, 100);
  h.Frames(1);

  h.Press({100, 100}, 0);
  h.Press({300, 100}, 1);
  EXPECT_EQ(h.app().input().PressedCount(), 2u);
  // Positions are absolute, so pointer 0 visits x = 120, 140, 160 and pointer 1 y = 115, 130, 145.
  // The moves alternate, and a delta measured from the other pointer's position would show at
  // once.
  for (int i = 1; i <= 3; ++i) {
    h.Move({100 + 20.0f * i, 100}, 0);
    h.Move({300, 100 + 15.0f * i}, 1);
    h.Frames(1);
  }
  h.Release({160, 100}, 0);
  h.Release({300, 145}, 1);
  auto* ra = a->GetComponent<Recorder>();
  auto* rb = b->GetComponent<Recorder>();
  // Three steps give three drags, so the first step of 20, like the other pointer's 15, must
  // already pass the threshold.
  EXPECT_EQ(ra->deltas, (std::vector<glm::vec2>(3, {20, 0})));
  EXPECT_EQ(rb->deltas, (std::vector<glm::vec2>(3, {0, 15})));
  for (int id : ra->pointerIds) EXPECT_EQ(id, 0);
  for (int id : rb->pointerIds) EXPECT_EQ(id, 1);
  EXPECT_EQ(h.app().input().PressedCount(), 0u);
}

TEST_F(Input, ATargetDestroyedOrHiddenWhilePressedGetsNothingMore) {
  GameObject& root = Canvas("UI");
  GameObject* a = Element(root, "a", 100, 100);
  GameObject* b = Element(root, "b", 300, 100);
  h.Frames(1);

  h.Press({100, 100}, 0);
  h.Press({300, 100}, 1);
  // Both presses are still open here. One target is destroyed and the other merely hidden, and the
  // two must be dropped alike.
  Destroy(a);
  b->SetActive(false);
  h.Frames(1);  // a is gone now
  h.Move({150, 100}, 0);
  h.Release({150, 100}, 0);
  h.Release({300, 100}, 1);
  // Neither element gets an Up, Exit or drag event, although the second release is right where b
  // was.
  EXPECT_EQ(log, (Log{"a:Down", "b:Down"}));
}

TEST_F(Input, SdlTouchAndMouseEventsBecomePointers) {
  GameObject& root = Canvas("UI");
  GameObject* a = Element(root, "a", 100, 100);
  GameObject* b = Element(root, "b", 300, 200);
  h.Frames(1);

  // SDL gives touch positions as fractions of the window, so (100, 100) becomes x = 0.25 and y = 1
  // - 100 / 300, about 0.67.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 400.0f;
    e.tfinger.y = 1.0f - y / 300.0f;  // SDL's touch y runs downwards
    SDL_PushEvent(&e);
  };
  // SDL's finger ids can be any number. The engine numbers fingers in the order they land, so 9001
  // becomes pointer 0 and 77 pointer 1.
  finger(SDL_FINGERDOWN, 9001, 100, 100);
  finger(SDL_FINGERDOWN, 77, 300, 200);
  h.Frames(1);
  finger(SDL_FINGERUP, 9001, 100, 100);
  finger(SDL_FINGERUP, 77, 300, 200);
  h.Frames(1);
  // Events queued for one frame are worked through one by one: the first finger's Up, Click and
  // Exit all come before the second finger's Up.
  EXPECT_EQ(log, (Log{"a:Down", "b:Down", "a:Up", "a:Click", "a:Exit", "b:Up", "b:Click", "b:Exit"}));
  EXPECT_EQ(a->GetComponent<Recorder>()->pointerIds.front(), 0);
  EXPECT_EQ(b->GetComponent<Recorder>()->pointerIds.front(), 1);

  log.clear();
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 300;
  press.button.y = 300 - 200;  // window y runs downwards
  SDL_PushEvent(&press);
  // Copying the press keeps button and position the same. Both events are handled in one frame and
  // still make a full click.
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&release);
  h.Frames(1);
  EXPECT_EQ(log, (Log{"b:Down", "b:Up", "b:Click"}));  // the mouse stays over b
  // The mouse reports its own fixed id instead of taking a number from the fingers.
  EXPECT_EQ(b->GetComponent<Recorder>()->pointerIds.back(), PointerInput::MousePointerId);
}
