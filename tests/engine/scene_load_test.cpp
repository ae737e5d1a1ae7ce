/*
 * Checks that loading and unloading a scene are requests that a later Step carries out, each with
 * an operation that reports how it ended. The fixture registers a factory for "Game" whose objects
 * write to the journal, so a test can tell when the scene was built and when its hooks ran.
 * Failed, repeated and cancelled requests have to end their operations too, since a routine may be
 * waiting on them.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "scene_test_helpers.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class SceneLoadTest : public ::testing::Test {
 protected:
  // Declared before the world so that it outlives it; the teardown hooks of scenes still loaded
  // write to it.
  Journal journal;
  World world;

  void SetUp() override {
    world.RegisterScene("Game", [this](Scene& scene) {
      // Compared with the earlier size instead of zero, because a second load finds the entries of
      // the first still in the journal.
      const std::size_t before = journal.size();
      GameObject* board = scene.Root().CreateChild("Board");
      board->AddComponent<Recorder>(journal, "board");
      // Whatever the factory sets is in place before Awake runs.
      EXPECT_EQ(journal.size(), before) << "no hooks while the scene is being built";
      board->CreateChild("Hidden")->SetActive(false);
    });
  }
};

TEST_F(SceneLoadTest, LoadCompletesOnALaterFrameAfterAwake) {
  AsyncOperationPtr op = world.LoadSceneAdditive("Game");
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(world.GetScene("Game"), nullptr);
  bool callbackSawAwake = false;
  op->OnCompleted([&](AsyncOperation&) { callbackSawAwake = !journal.empty(); });
  world.Step(0.016f);
  EXPECT_TRUE(op->Succeeded());
  EXPECT_TRUE(callbackSawAwake);
  ASSERT_NE(world.GetScene("Game"), nullptr);
  // The load is carried out early in the frame, so one Step covers building, Awake, OnEnable and
  // also the first Start and Update.
  EXPECT_EQ(journal, (Journal{"board:Awake", "board:OnEnable", "board:Start", "board:Update"}));
}

TEST_F(SceneLoadTest, FindObjectSearchesLoadedScenesAndSkipsHidden) {
  world.CreateScene("Interface").Root().CreateChild("Menu");
  world.LoadSceneAdditive("Game");
  EXPECT_EQ(world.FindObject("Board"), nullptr) << "not loaded yet";
  world.Step(0.016f);
  EXPECT_NE(world.FindObject("Menu"), nullptr);
  GameObject* board = world.FindObject("Board");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetScene(), world.GetScene("Game"));
  EXPECT_EQ(world.FindObject("Hidden"), nullptr);
  EXPECT_NE(world.FindObject("Hidden", true), nullptr);
  EXPECT_EQ(world.FindObject("Board/Hidden", true), board->Find("Hidden"));
  // The scene's root bears the scene's name, so a search can return the root itself.
  EXPECT_EQ(world.FindObject("Game"), &world.GetScene("Game")->Root());
}

TEST_F(SceneLoadTest, UnloadDestroysObjectsAtEndOfFrame) {
  world.LoadSceneAdditive("Game");
  world.Step(0.016f);
  journal.clear();
  AsyncOperationPtr op = world.UnloadScene("Game");
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(world.GetScene("Game"), nullptr) << "gone for lookups at once";
  world.Step(0.016f);
  EXPECT_TRUE(op->Succeeded());
  // The scene is already gone for GetScene, yet its objects get one last Update before they are
  // torn down.
  EXPECT_EQ(journal, (Journal{"board:Update", "board:OnDisable", "board:OnDestroy"}));
  EXPECT_EQ(world.FindObject("Board", true), nullptr);

  // It can be loaded again.
  AsyncOperationPtr again = world.LoadSceneAdditive("Game");
  world.Step(0.016f);
  EXPECT_TRUE(again->Succeeded());
}

TEST_F(SceneLoadTest, BadRequestsFailInsteadOfSucceeding) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  AsyncOperationPtr unknown = world.LoadSceneAdditive("Nowhere");
  AsyncOperationPtr first = world.LoadSceneAdditive("Game");
  AsyncOperationPtr twice = world.LoadSceneAdditive("Game");
  AsyncOperationPtr notLoaded = world.UnloadScene("Nowhere");
  // Unloading a scene that isn't there fails at once, without waiting for a step.
  EXPECT_TRUE(notLoaded->IsDone());
  EXPECT_FALSE(notLoaded->Succeeded());
  world.Step(0.016f);
  EXPECT_FALSE(unknown->Succeeded());
  EXPECT_TRUE(unknown->IsDone());
  EXPECT_TRUE(first->Succeeded());
  EXPECT_FALSE(twice->Succeeded());
  EXPECT_EQ(world.Scenes().size(), 1u);
  // One error each for the unknown name, the second load of "Game" and the unload; only the first
  // load leaves a scene behind.
  EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(SceneLoadTest, FactoryFailureFailsTheLoadAndShowsNothing) {
  world.RegisterScene("Broken", [this](Scene& scene) {
    // Created before the throw, so there is a half-built object that must neither be found nor
    // have its hooks run.
    scene.Root().CreateChild("Half")->AddComponent<Recorder>(journal, "half");
    throw std::runtime_error("missing picture");
  });
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  AsyncOperationPtr op = world.LoadSceneAdditive("Broken");
  world.Step(0.016f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(op->Error(), "missing picture");
  EXPECT_EQ(world.GetScene("Broken"), nullptr);
  EXPECT_EQ(world.FindObject("Half", true), nullptr);
  EXPECT_TRUE(journal.empty()) << "no hook of a half-built scene runs";
  EXPECT_TRUE(log.Contains("missing picture"));
}

TEST_F(SceneLoadTest, UnloadBeforeBuildCancelsTheLoad) {
  AsyncOperationPtr load = world.LoadSceneAdditive("Game");
  world.UnloadScene("Game");
  world.Step(0.016f);
  // The cancelled load still ends, as a failure; left pending, it would keep a waiting routine
  // suspended for good.
  EXPECT_TRUE(load->IsDone());
  EXPECT_FALSE(load->Succeeded());
  EXPECT_EQ(world.GetScene("Game"), nullptr);
  EXPECT_TRUE(journal.empty());
}

Routine LoadThenFind(World& world, GameObject*& found) {
  co_await world.LoadSceneAdditive("Game");
  found = world.FindObject("Board");
}

TEST_F(SceneLoadTest, RoutineCanAwaitASceneLoad) {
  GameObject* holder = world.CreateScene("Interface").Root().CreateChild("holder");
  GameObject* found = nullptr;
  holder->AddComponent<enginetest::Host>()->StartRoutine(LoadThenFind(world, found));
  EXPECT_EQ(found, nullptr);
  // One step is enough for both: the scene is built first, and the routine waiting on the load
  // resumes later in the same frame.
  world.Step(0.016f);
  EXPECT_NE(found, nullptr);
}

TEST(WorldCurrent, MostRecentWorldUntilDestroyed) {
  World outer;
  EXPECT_EQ(World::Current(), &outer);
  {
    World inner;
    EXPECT_EQ(World::Current(), &inner);
  }
  // Destroying the inner world has to bring back the one before it, not leave Current without a
  // world.
  EXPECT_EQ(World::Current(), &outer);
}

}  // namespace
