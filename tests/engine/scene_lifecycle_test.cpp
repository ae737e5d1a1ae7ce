/*
 * Pins down the order in which hooks run on behaviours, when queued destruction takes effect, and
 * how the GameObject tree is searched and rearranged. Recorder components write entries such as
 * "a:Awake" to a shared Journal, and most tests compare the whole list, so an extra hook fails as
 * surely as a missing one. The LifecycleTest cases go through a World, where Start, Update and the
 * end of the frame happen in Step. The GameObjectTree cases use a bare root without a world, where
 * Awake, OnEnable and the teardown hooks still run.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"
#include "scene_test_helpers.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the world, whose teardown still writes to it
  World world;
  Scene& scene = world.CreateScene("Main");

  Recorder* Add(GameObject* object, const std::string& label) { return object->AddComponent<Recorder>(journal, label); }
  // Empties the journal while reading it, so each check sees only what happened since the last
  // one.
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFramesAndDestruction) {
  GameObject* a = scene.Root().CreateChild("a");
  Add(a, "a");
  EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable"}));
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update"}));
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Journal{"a:Update"}));
  Destroy(a);
  EXPECT_NE(scene.Root().Find("a"), nullptr) << "destruction waits for the end of the frame";
  EXPECT_TRUE(a->IsBeingDestroyed());
  world.Step(0.016f);
  // Destroy only queues the object: it still gets its Update in this frame, and the teardown hooks
  // follow at the end.
  EXPECT_EQ(Take(), (Journal{"a:Update", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(scene.Root().Find("a"), nullptr);
}

TEST_F(LifecycleTest, StartRunsAfterEveryAwakeOfTheFrame) {
  // "second" is made by the Awake of "first"; both Starts come after both Awakes.
  GameObject* holder = scene.Root().CreateChild("holder");
  // On a shown object AddComponent runs Awake at once, before onAwake could be set; hiding the
  // holder holds Awake back until then.
  holder->SetActive(false);
  Recorder* first = Add(holder, "first");
  first->onAwake = [&] { Add(holder->CreateChild("late"), "second"); };
  EXPECT_TRUE(Take().empty()) << "no Awake while hidden";
  holder->SetActive(true);
  world.Step(0.016f);
  Journal got = Take();
  // An entry that is missing gets got.size(), which is less than no other position, so it fails
  // wherever it should come first.
  auto at = [&](const std::string& s) { return std::find(got.begin(), got.end(), s) - got.begin(); };
  EXPECT_LT(at("second:Awake"), at("first:Start"));
  EXPECT_LT(at("first:Start"), at("first:Update"));
  EXPECT_LT(at("second:Start"), at("first:Update")) << "all Starts come before any Update";
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  GameObject* a = scene.Root().CreateChild("a");
  Recorder* ra = Add(a, "a");
  world.Step(0.016f);
  Take();
  ra->onUpdate = [&] {
    ra->onUpdate = nullptr;
    Add(scene.Root().CreateChild("b"), "b");
  };
  world.Step(0.016f);
  // Awake and OnEnable run inside AddComponent, even in the middle of an Update, but Start and the
  // first Update wait for the next frame.
  EXPECT_EQ(Take(), (Journal{"a:Update", "b:Awake", "b:OnEnable"}));
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Journal{"b:Start", "a:Update", "b:Update"}));
}

TEST_F(LifecycleTest, ShownMeansActiveWithEveryAncestor) {
  GameObject* parent = scene.Root().CreateChild("parent");
  GameObject* child = parent->CreateChild("child");
  GameObject* grandchild = child->CreateChild("grandchild");
  Add(child, "child");
  Add(grandchild, "grandchild");
  // Hidden by its own flag, so that the grandchild's state does not change when the parent is
  // hidden below.
  grandchild->SetActive(false);
  Take();

  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Journal{"child:OnDisable"})) << "the already hidden grandchild hears nothing";

  grandchild->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "still hidden by its ancestor";
  parent->SetActive(true);
  // Showing the parent reaches both, the upper one first; the grandchild's flag had been turned on
  // while it was still out of sight.
  EXPECT_EQ(Take(), (Journal{"child:OnEnable", "grandchild:OnEnable"}));
  EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

TEST_F(LifecycleTest, HiddenObjectAwakesWhenFirstShownAndDisabledBehaviourSkipsEnable) {
  GameObject* a = scene.Root().CreateChild("a");
  a->SetActive(false);
  Recorder* r = Add(a, "a");
  r->SetEnabled(false);
  EXPECT_FALSE(r->Awoken()) << "not awake while hidden";
  a->SetActive(true);
  // Awake depends only on the object being shown. OnEnable, Start and Update also need the
  // behaviour itself to be enabled, and follow further down.
  EXPECT_EQ(Take(), (Journal{"a:Awake"}));
  EXPECT_TRUE(r->Awoken());
  world.Step(0.016f);
  EXPECT_TRUE(Take().empty()) << "a disabled behaviour neither starts nor updates";
  r->SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Journal{"a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndQueuedDescendants) {
  GameObject* parent = scene.Root().CreateChild("parent");
  GameObject* child = parent->CreateChild("child");
  Add(parent, "parent");
  Add(child, "child");
  // The child is queued by itself and goes with its parent as well, so the teardown meets it twice
  // but may run its hooks only once.
  Destroy(child);
  Destroy(parent);
  Destroy(parent);  // twice is harmless
  Take();
  world.Step(0.016f);
  Journal got = Take();
  EXPECT_EQ(std::count(got.begin(), got.end(), "child:OnDestroy"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), "parent:OnDestroy"), 1);
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingASiblingDuringTeardownIsSafe) {
  // a's OnDestroy asks to destroy b's behaviour, which goes with the same object anyway.
  struct Chain : Behaviour {
    // Set to a behaviour in the same doomed tree or scene, so that Destroy is called on it while
    // that teardown is already under way.
    Behaviour* next = nullptr;
    void OnDestroy() override {
      if (next) Destroy(next);
    }
  };
  GameObject* doomed = scene.Root().CreateChild("doomed");
  Chain* a = doomed->AddComponent<Chain>();
  a->next = doomed->CreateChild("b")->AddComponent<Chain>();
  Destroy(doomed);
  world.Step(0.016f);
  world.Step(0.016f);  // nothing left dangling for the next frame
  EXPECT_EQ(scene.Root().ChildCount(), 0u);

  // The same inside a scene that is unloaded.
  Chain* c = scene.Root().CreateChild("c")->AddComponent<Chain>();
  c->next = scene.Root().CreateChild("d")->AddComponent<Chain>();
  // Here the teardown starts from the scene and no object was queued beforehand, so the request
  // made in OnDestroy is the only one for `d`.
  world.UnloadScene("Main");
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(world.GetScene("Main"), nullptr);
}

TEST_F(LifecycleTest, DestroyedBehaviourIsRemovedAtEndOfFrame) {
  GameObject* a = scene.Root().CreateChild("a");
  Recorder* r = Add(a, "a");
  Take();
  Destroy(r);
  // Until the frame ends the behaviour stays attached and can be looked up; it even gets its Start
  // and Update in that last frame.
  EXPECT_EQ(a->GetComponent<Recorder>(), r);
  world.Step(0.016f);
  EXPECT_EQ(Take(), (Journal{"a:Start", "a:Update", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, StepFromInsideAFrameIsRefused) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  Recorder* r = Add(scene.Root().CreateChild("a"), "a");
  int updates = 0;
  r->onUpdate = [&] {
    // If the nested Step ran, it would call this hook again and recurse without end. Instead it
    // logs one error and returns, so the count stays at 1.
    ++updates;
    world.Step(0.016f);
  };
  world.Step(0.016f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(LifecycleTest, HookExceptionIsLoggedAndFrameGoesOn) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  // Made first, so that it comes before "good" in the tree; an exception that left the frame would
  // then cost "good" its Update.
  Recorder* bad = Add(scene.Root().CreateChild("bad"), "bad");
  Add(scene.Root().CreateChild("good"), "good");
  bad->onUpdate = [] { throw std::runtime_error("boom"); };
  world.Step(0.016f);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "good:Update"), journal.end());
}

TEST_F(LifecycleTest, TemplateCopiesAwakeAfterTheyAreBuilt) {
  struct Sticker : Behaviour {
    int size = 0;
    // Tells three cases apart: -1 if Awake never ran, 0 if it ran before the builder set the size,
    // and 3 if it ran after.
    int sizeAtAwake = -1;
    void Awake() override { sizeAtAwake = size; }
  };
  Prefab sticker("Sticker", [](GameObject& root) {
    root.AddComponent<Sticker>()->size = 3;
    root.CreateChild("Handle")->SetActive(false);
  });
  GameObject* board = scene.Root().CreateChild("board");
  GameObject* first = sticker.Instantiate(*board);
  GameObject* second = sticker.Instantiate(*board);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Sticker");
  EXPECT_EQ(second->SiblingIndex(), 1);
  EXPECT_EQ(first->GetComponent<Sticker>()->sizeAtAwake, 3);
  EXPECT_TRUE(first->ActiveInHierarchy());
  // Showing the finished copy must not switch on children that the builder had turned off.
  EXPECT_FALSE(first->Find("Handle")->ActiveSelf());

  LogCapture log;
  engine::ScopedLogEcho quietLog;
  // A Prefab without a builder has nothing to copy: it returns null and logs one error.
  EXPECT_EQ(Prefab().Instantiate(*board), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(GameObjectTree, FindByNameAndPath) {
  GameObject root("root");
  GameObject* panel = root.CreateChild("panel");
  GameObject* button = panel->CreateChild("button");
  GameObject* label = button->CreateChild("label");
  root.CreateChild("button");  // a later, shallower namesake
  button->SetActive(false);

  EXPECT_EQ(root.Find("label"), label) << "hidden descendants are found too";
  EXPECT_EQ(root.Find("panel/button/label"), label);
  // The search goes down through "panel" before it gets to the root's second child, so the deeper
  // button wins over the shallower one.
  EXPECT_EQ(root.Find("button"), button) << "depth first, in sibling order";
  // A single name is looked for in the whole subtree, but in a path each part has to be a direct
  // child of the one before.
  EXPECT_EQ(root.Find("panel/label"), nullptr) << "a path names direct children";
  EXPECT_EQ(root.Find("missing"), nullptr);
  EXPECT_EQ(root.Find(""), nullptr);
}

TEST(GameObjectTree, SiblingOrder) {
  GameObject root("root");
  GameObject* a = root.CreateChild("a");
  GameObject* b = root.CreateChild("b");
  GameObject* c = root.CreateChild("c");
  auto order = [&] {
    std::string s;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) s += root.Child(i)->Name();
    return s;
  };
  a->SetAsLastSibling();
  EXPECT_EQ(order(), "bca");
  c->SetAsFirstSibling();
  EXPECT_EQ(order(), "cba");
  // Indexes out of range are clamped: 99 moves b to the end ("cba" becomes "cab") and -5 moves it
  // to the front ("bca").
  b->SetSiblingIndex(99);
  EXPECT_EQ(order(), "cab");
  b->SetSiblingIndex(-5);
  EXPECT_EQ(order(), "bca");
  EXPECT_EQ(a->SiblingIndex(), 2);
}

TEST(GameObjectTree, SetParentMovesSubtreeAndRefusesCycles) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  Journal journal;
  GameObject root("root");
  GameObject* a = root.CreateChild("a");
  GameObject* b = a->CreateChild("b");
  GameObject* other = root.CreateChild("other");
  other->SetActive(false);
  b->AddComponent<Recorder>(journal, "b");

  // Both moves would put an object below its own descendant. Each is refused, logs one error and
  // leaves the tree as it was.
  EXPECT_FALSE(a->SetParent(b));
  EXPECT_FALSE(root.SetParent(a));
  EXPECT_TRUE(b->SetParent(other));
  EXPECT_EQ(b->Parent(), other);
  EXPECT_EQ(a->ChildCount(), 0u);
  // The successful move under a hidden parent only disables b; it is not awoken a second time.
  EXPECT_EQ(journal, (Journal{"b:Awake", "b:OnEnable", "b:OnDisable"}));
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(GameObjectTree, SetParentCanKeepWorldPosition) {
  GameObject root("root");
  GameObject* a = root.CreateChild("a");
  a->Rect().anchoredPosition = {100, 50};
  GameObject* b = root.CreateChild("b");
  b->Rect().anchoredPosition = {10, 20};
  // With `true` the local offset has to make up for the new parent's (100, 50), so that b stays at
  // (10, 20) in the world.
  b->SetParent(a, true);
  EXPECT_NEAR(b->Rect().WorldPosition().x, 10.0f, 1e-4f);
  EXPECT_NEAR(b->Rect().WorldPosition().y, 20.0f, 1e-4f);
}

TEST(GameObjectTree, ComponentQueries) {
  struct Marker : Behaviour {};
  GameObject root("root");
  GameObject* shown = root.CreateChild("shown");
  GameObject* hidden = root.CreateChild("hidden");
  hidden->SetActive(false);
  // Added before the one on the shown object, so a query that returned this one would be ignoring
  // the active flag.
  Marker* onHidden = hidden->AddComponent<Marker>();
  Marker* onShown = shown->AddComponent<Marker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), onShown);
  // The starting object is held to the same rule: being hidden, it does not even find its own
  // component by default.
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), onHidden);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  EXPECT_EQ(shown->CreateChild("deep")->GetComponentInParent<Marker>(), onShown);
  EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
}

TEST(GameObjectTree, StandaloneRootRunsDestroyHooksWhenDeleted) {
  Journal journal;
  {
    // The inner block deletes the tree while the journal still exists, so the teardown hooks have
    // somewhere to write.
    GameObject root("root");
    root.CreateChild("child")->AddComponent<Recorder>(journal, "child");
  }
  EXPECT_EQ(journal, (Journal{"child:Awake", "child:OnEnable", "child:OnDisable", "child:OnDestroy"}));
}

}  // namespace
