#pragma once
// The loaded scenes and the frame loop. One World runs the game (and one per test); the most
// recently constructed one is World::Current() until it is destroyed.
//
// One frame, World::Step(dt):
//   1. the frame clock advances (Time, capped frame time)
//   2. scenes asked for with LoadSceneAdditive are built; their Awake/OnEnable run, then their
//      operations complete
//   3. Start of every active behaviour that has not started, then Update of every active one
//      (scenes in load order, objects depth first, behaviours in the order added)
//   4. due delayed and repeating calls, earliest first
//   5. routines waiting for the next frame, seconds, a condition or an operation
//   6. tweens
//   7. the render callback (drawing), then routines waiting for the end of the frame
//   8. objects and behaviours asked to be destroyed during the frame, then scenes to unload
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"

namespace engine {

class TweenManager;
class World;

class Scene {
 public:
  const std::string& Name() const { return name; }
  // The scene's root object (named like the scene). The canvas sets it up for screen space.
  GameObject& Root() { return *root; }
  const GameObject& Root() const { return *root; }
  World& GetWorld() const { return *world; }
  // False while its factory runs and once it is being unloaded.
  // Drawing and input order is the sorting order of the scene's canvases (engine/ui/Canvas).
  bool IsLoaded() const { return !loading && !unloading; }

 private:
  friend class World;
  Scene(World& world, std::string name);

  World* world;
  std::string name;
  std::unique_ptr<GameObject> root;
  bool loading = false;
  bool unloading = false;
  AsyncOperationPtr unloadOperation;
};

// Builds a scene's objects under its root.
using SceneFactory = std::function<void(Scene&)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();

  // [SECTION] Scenes
  void RegisterScene(std::string name, SceneFactory factory);
  bool IsSceneRegistered(std::string_view name) const;
  // Builds the registered scene at the start of the next frame; the operation completes in that
  // frame (after the scene's Awake/OnEnable). An unknown name, or a scene already loaded or
  // loading, gives an operation that fails on the next frame.
  AsyncOperationPtr LoadSceneAdditive(std::string_view name);
  // An empty scene, loaded at once (the interface scene, tests).
  Scene& CreateScene(std::string name);
  // Destroys the scene's objects at the end of the frame; the operation completes then.
  // Fails at once when no such scene is loaded.
  AsyncOperationPtr UnloadScene(std::string_view name);
  Scene* GetScene(std::string_view name) const;
  // Loaded scenes in load order (those being built are left out).
  std::vector<Scene*> Scenes() const;

  // An object by name in the loaded scenes (scene order, depth first), or by a path "a/b" of
  // children below a scene's root. Only shown objects unless includeHidden.
  GameObject* FindObject(std::string_view nameOrPath, bool includeHidden = false) const;

  // [SECTION] Frame loop
  void Step(float deltaSeconds);
  bool InStep() const { return inStep; }
  // The tweens of this World (see engine/tween/Tween.h).
  TweenManager& Tweens() { return *tweens; }
  // Called in every Step between the tweens and the end-of-frame routines.
  void SetRenderCallback(std::function<void()> callback) { renderCallback = std::move(callback); }

  // Internal: deferred destruction (see engine::Destroy).
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Behaviour* behaviour);
  static bool IsSceneShowing(const Scene& scene) { return !scene.loading; }

 private:
  struct PendingLoad {
    std::string name;
    AsyncOperationPtr operation;
    bool known;
  };

  std::vector<Behaviour*> CollectBehaviours() const;
  void BuildPendingScenes();
  void RunTimers();
  void RunRoutines(bool endOfFrame);
  void FlushDestroys();
  void FlushUnloads();
  void DestroyScene(Scene& scene);
  void ForgetSubtree(GameObject& root);

  std::map<std::string, SceneFactory, std::less<>> factories;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::vector<PendingLoad> pendingLoads;
  std::vector<GameObject*> pendingDestroys;
  std::vector<Behaviour*> pendingBehaviourDestroys;
  std::function<void()> renderCallback;
  std::unique_ptr<TweenManager> tweens;
  World* previous = nullptr;
  bool inStep = false;
};

}  // namespace engine
