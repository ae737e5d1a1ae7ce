/*
 * Owns the scenes and drives them frame by frame. Step builds the requested scenes, runs hooks,
 * timers, routines, tweens and drawing, and leaves destruction and unloading to the end, so a
 * queued destroy does not free an object that a loop still points to. Game code called on the way
 * may change timers, routines and active states, so the loops look entries up again by id and
 * recheck the state before each call.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/log/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
World* current = nullptr;
// Timers and waits within this of their due time count as due, so sums of float frame times
// (10 × 0.1 s = 0.99999...) never cost a whole extra frame.
constexpr double TimeTolerance = 1e-6;

// Depth first, a child before its own children. A hidden child is skipped with its whole subtree,
// and the starting object itself is not tested.
GameObject* FindShown(GameObject& at, std::string_view name) {
  for (std::size_t i = 0; i < at.ChildCount(); ++i) {
    GameObject* child = at.Child(i);
    if (!child->ActiveSelf()) continue;
    if (child->Name() == name) return child;
    if (GameObject* found = FindShown(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

// The root takes this->name because the parameter has already been moved from; this relies on name
// being declared before root.
Scene::Scene(World& world, std::string name)
    : world(&world), name(std::move(name)), root(std::make_unique<GameObject>(this->name)) {
  root->world = &world;
  root->scene = this;
}

// Remembers the World that was current so the destructor can hand the role back.
World::World() : tweens(std::make_unique<TweenManager>()), previous(current) { current = this; }

World::~World() {
  // Scenes go in reverse load order, each with its hooks, as on unload.
  while (!scenes.empty()) {
    DestroyScene(*scenes.back());
    scenes.pop_back();
  }
  tweens->KillAll();
  if (current == this) current = previous;
}

World* World::Current() { return current; }

// [SECTION] Scenes

void World::RegisterScene(std::string name, SceneFactory factory) { factories[std::move(name)] = std::move(factory); }

bool World::IsSceneRegistered(std::string_view name) const { return factories.find(name) != factories.end(); }

AsyncOperationPtr World::LoadSceneAdditive(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  bool known = IsSceneRegistered(name);
  if (!known) Log::Error("LoadSceneAdditive: no scene is registered as \"" + std::string(name) + "\"");
  // GetScene passes over scenes being unloaded, so a scene can be asked for again in the frame
  // that unloads it; the old one is gone before the new one is built.
  const bool duplicate = GetScene(name) || std::any_of(pendingLoads.begin(), pendingLoads.end(),
                                                       [&](const PendingLoad& p) { return p.name == name; });
  if (known && duplicate) {
    Log::Error("LoadSceneAdditive: scene \"" + std::string(name) + "\" is already loaded or loading");
    known = false;
  }
  // Refused requests are queued as well, with known false, so their operation fails in the next
  // BuildPendingScenes and not before the caller has received it.
  pendingLoads.push_back(PendingLoad{std::string(name), operation, known});
  return operation;
}

Scene& World::CreateScene(std::string name) {
  if (Scene* existing = GetScene(name)) {
    Log::Error("CreateScene: scene \"" + name + "\" already exists");
    return *existing;
  }
  scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
  return *scenes.back();
}

AsyncOperationPtr World::UnloadScene(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  auto pending = std::find_if(pendingLoads.begin(), pendingLoads.end(),
                              [&](const PendingLoad& p) { return p.name == name && p.known; });
  if (pending != pendingLoads.end()) {
    // The scene was not built yet, so no hooks have to run: the load fails and the unload
    // completes at once.
    pending->operation->Fail("unloaded before it was loaded");
    pendingLoads.erase(pending);
    operation->Complete();
    return operation;
  }
  Scene* scene = GetScene(name);
  if (!scene) {
    Log::Error("UnloadScene: scene \"" + std::string(name) + "\" is not loaded");
    operation->Fail("not loaded");
    return operation;
  }
  if (scene->unloading) return scene->unloadOperation;
  // Lookups by name leave the scene out from here on, but its behaviours keep running until
  // FlushUnloads, since CollectBehaviours checks only the loading flag.
  scene->unloading = true;
  scene->unloadOperation = operation;
  return operation;
}

Scene* World::GetScene(std::string_view name) const {
  for (const auto& scene : scenes) {
    if (scene->name == name && !scene->unloading) return scene.get();
  }
  return nullptr;
}

std::vector<Scene*> World::Scenes() const {
  std::vector<Scene*> result;
  for (const auto& scene : scenes) {
    if (scene->IsLoaded()) result.push_back(scene.get());
  }
  return result;
}

GameObject* World::FindObject(std::string_view nameOrPath, bool includeHidden) const {
  for (const auto& scene : scenes) {
    if (!scene->IsLoaded()) continue;
    GameObject& root = *scene->root;
    if (!includeHidden && !root.ActiveInHierarchy()) continue;
    GameObject* found = nullptr;
    if (root.Name() == nameOrPath) {
      found = &root;
    } else if (nameOrPath.find('/') != std::string_view::npos || includeHidden) {
      found = root.Find(nameOrPath);
      if (found && !includeHidden && !found->ActiveInHierarchy()) found = nullptr;
    } else {
      // FindShown goes past a hidden match to a shown one of the same name, while the branch above
      // gives up on this scene when its hit is hidden.
      found = FindShown(root, nameOrPath);
    }
    if (found) return found;
  }
  return nullptr;
}

void World::BuildPendingScenes() {
  std::vector<PendingLoad> loads;
  // Swapping first means that a load requested by a factory lands in the emptied list and is built
  // next frame, without disturbing this loop.
  loads.swap(pendingLoads);
  for (PendingLoad& load : loads) {
    if (!load.known) {
      load.operation->Fail("scene \"" + load.name + "\" could not be loaded");
      continue;
    }
    // The reference survives growth of the list when a factory creates further scenes, because the
    // list holds pointers.
    Scene& scene = *scenes.emplace_back(new Scene(*this, load.name));
    scene.loading = true;
    std::string error;
    try {
      factories[load.name](scene);
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown exception";
    }
    if (!error.empty()) {
      // A half-built scene is never shown (it stays "loading"); it goes at the end of the frame.
      Log::Error("Building scene \"" + load.name + "\" failed: " + error);
      // FlushUnloads removes the scene at the end of this Step. Its name is free for another
      // attempt at once, as GetScene ignores unloading scenes.
      scene.unloading = true;
      load.operation->Fail(error);
      continue;
    }
    scene.loading = false;
    scene.root->RefreshSubtree();
    load.operation->Complete();
  }
}

// [SECTION] Frame loop

std::vector<Behaviour*> World::CollectBehaviours() const {
  std::vector<Behaviour*> behaviours;
  for (const auto& scene : scenes) {
    if (!scene->loading) scene->root->CollectBehaviours(behaviours);
  }
  return behaviours;
}

void World::Step(float deltaSeconds) {
  if (inStep) {
    Log::Error("World::Step called from inside a frame; ignored");
    return;
  }
  inStep = true;
  Time::Advance(deltaSeconds);
  BuildPendingScenes();

  // One snapshot serves both loops, so every Start in it runs before the first Update. Behaviours
  // added by these hooks wait for the next frame.
  const std::vector<Behaviour*> behaviours = CollectBehaviours();
  for (Behaviour* b : behaviours) {
    if (Lifecycle::IsActive(*b) && !Lifecycle::Started(*b)) {
      // Set before the call, so a Start that throws is logged once and not repeated every frame.
      Lifecycle::Started(*b) = true;
      Lifecycle::CallStart(*b);
    }
  }
  for (Behaviour* b : behaviours) {
    // A behaviour activated by an earlier Update in this loop has not started yet, so it is left
    // for the next frame.
    if (Lifecycle::IsActive(*b) && Lifecycle::Started(*b)) Lifecycle::CallUpdate(*b);
  }

  RunTimers();
  RunRoutines(false);
  tweens->Step(Time::DeltaTime());
  if (renderCallback) renderCallback();
  RunRoutines(true);

  // Destroys go first: their queues hold raw pointers to objects that unloading a scene would
  // free.
  FlushDestroys();
  FlushUnloads();
  inStep = false;
}

void World::RunTimers() {
  struct Due {
    Behaviour* owner;
    std::uint64_t id;
    double due;
  };
  const double now = Time::Now();
  const std::uint64_t frame = Time::FrameCount();
  std::vector<Due> due;
  for (Behaviour* b : CollectBehaviours()) {
    if (!Lifecycle::IsActive(*b)) continue;
    for (const auto& timer : Lifecycle::Timers(*b)) {
      if (!timer.cancelled && timer.due <= now + TimeTolerance && timer.lastFiredFrame != frame) {
        due.push_back({b, timer.id, timer.due});
      }
    }
  }
  // Stable, so calls due at the same time keep the order in which they were collected.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.due < b.due; });
  for (const Due& entry : due) {
    // Each call may cancel or add timers, hide objects or end the owner's timers altogether.
    while (true) {
      auto& timers = Lifecycle::Timers(*entry.owner);
      auto it = std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t.id == entry.id; });
      if (it == timers.end() || it->cancelled || !Lifecycle::IsActive(*entry.owner)) break;
      // Ends the catch-up of a late timer. With interval 0.1, due 1.0 and now 1.25 it fires for
      // 1.0, 1.1 and 1.2, then stops at 1.3. These calls all come before the next timer in the
      // sorted list.
      if (it->due > now + TimeTolerance || it->lastFiredFrame == frame) break;
      // A copy, because the entry may be erased below or by the action itself while it runs.
      std::function<void()> action = it->action;
      // A negative interval marks a single call.
      if (it->interval < 0.0f) {
        timers.erase(it);
      } else if (it->interval <= TimeTolerance) {
        // Without this mark the loop would not end, since the due time stays at now.
        it->lastFiredFrame = frame;  // an interval of 0 fires once per frame
        it->due = now;
      } else {
        // Counts from the old due time and not from now, so lateness does not add up.
        it->due += it->interval;
      }
      Lifecycle::Guard(*entry.owner, "Delayed call", action);
    }
  }
}

void World::RunRoutines(bool endOfFrame) {
  RoutineTask::inEndOfFramePhase = endOfFrame;
  const std::uint64_t frame = Time::FrameCount();
  const double now = Time::Now();
  for (Behaviour* b : CollectBehaviours()) {
    if (Lifecycle::Routines(*b).empty() || !Lifecycle::IsActive(*b)) continue;
    // Ids and not pointers, since a resumed routine may start or stop others. Routines started
    // during this pass are not in the list and wait for a later one.
    std::vector<std::uint64_t> ids;
    for (const auto& task : Lifecycle::Routines(*b)) ids.push_back(task->id);
    for (std::uint64_t id : ids) {
      if (!Lifecycle::IsActive(*b)) break;
      auto& routines = Lifecycle::Routines(*b);
      auto it = std::find_if(routines.begin(), routines.end(), [&](const auto& t) { return t->id == id; });
      if (it == routines.end()) continue;
      RoutineTask& task = **it;
      if (task.stopped || task.Finished()) continue;
      bool ready = false;
      switch (task.wait) {
        // A wait begun in Update of frame 7 resumes at the end of frame 7; one begun at the end of
        // frame 7 resumes at the end of frame 8.
        case RoutineWait::EndOfFrame: ready = endOfFrame && (frame > task.waitFrame || !task.waitFromEndOfFrame); break;
        case RoutineWait::None:
        case RoutineWait::NextFrame: ready = !endOfFrame && frame > task.waitFrame; break;
        case RoutineWait::Seconds:
          // The frame check makes even a wait of 0 seconds last until the next frame.
          ready = !endOfFrame && frame > task.waitFrame && now + TimeTolerance >= task.resumeAt;
          break;
        case RoutineWait::Until:
          if (!endOfFrame && frame > task.waitFrame) {
            // A condition that throws leaves ready false and is asked again next frame; an empty
            // one counts as met.
            Lifecycle::Guard(*b, "Routine condition", [&] { ready = !task.until || task.until(); });
          }
          break;
        // No frame check here: a routine waiting for a scene load can go on in the very frame that
        // completes it.
        case RoutineWait::Operation: ready = !endOfFrame && (!task.operation || task.operation->IsDone()); break;
      }
      if (!ready) continue;
      task.Resume();
      if (!task.Finished() && task.wait == RoutineWait::None) {
        // Suspended on an awaiter of its own: try again next frame.
        task.wait = RoutineWait::NextFrame;
        task.waitFrame = frame;
      }
      // Comes last, since task refers to a list entry that this call may remove.
      b->PurgeFinished();
    }
  }
  RoutineTask::inEndOfFramePhase = false;
}

void World::QueueDestroy(GameObject* object) { pendingDestroys.push_back(object); }

void World::QueueDestroy(Behaviour* behaviour) { pendingBehaviourDestroys.push_back(behaviour); }

void World::FlushDestroys() {
  // Hooks run here may ask for more destruction; it happens in this same pass.
  while (!pendingBehaviourDestroys.empty() || !pendingDestroys.empty()) {
    while (!pendingBehaviourDestroys.empty()) {
      Behaviour* b = pendingBehaviourDestroys.front();
      // Taken off the queue before the hooks run, as they may append to it.
      pendingBehaviourDestroys.erase(pendingBehaviourDestroys.begin());
      Lifecycle::TearDown(*b);
      tweens->OnDestroyed({}, {b});
      if (GameObject* owner = b->gameObject()) {
        std::erase_if(owner->components, [&](const std::unique_ptr<Behaviour>& c) { return c.get() == b; });
      }
    }
    if (pendingDestroys.empty()) break;
    GameObject* object = pendingDestroys.front();
    pendingDestroys.erase(pendingDestroys.begin());
    // Null marks an object that already went with one of its ancestors, or was queued twice.
    if (!object) continue;
    Lifecycle::TearDown(*object);
    // Anything queued inside the subtree goes with it.
    std::vector<Behaviour*> doomed;
    object->CollectBehaviours(doomed);
    // Without this the queue would keep pointers to behaviours that are gone with the subtree.
    std::erase_if(pendingBehaviourDestroys,
                  [&](Behaviour* b) { return std::find(doomed.begin(), doomed.end(), b) != doomed.end(); });
    for (GameObject*& other : pendingDestroys) {
      if (other && (other == object || other->IsChildOf(object))) other = nullptr;
    }
    ForgetSubtree(*object);
    // Has to be last, because the steps above still walk the subtree.
    object->DetachFromParent();
  }
}

void World::FlushUnloads() {
  for (std::size_t i = 0; i < scenes.size();) {
    if (!scenes[i]->unloading) {
      ++i;
      continue;
    }
    std::unique_ptr<Scene> scene = std::move(scenes[i]);
    // The scene leaves the list before its hooks run, so they cannot find it there. The index
    // stays put, as the next scene has moved into this slot.
    scenes.erase(scenes.begin() + static_cast<std::ptrdiff_t>(i));
    AsyncOperationPtr operation = scene->unloadOperation;
    DestroyScene(*scene);
    scene.reset();
    // Completed only after the scene is freed, through the copy taken above, because the scene's
    // own pointer is gone by now.
    if (operation) operation->Complete();
  }
}

void World::DestroyScene(Scene& scene) {
  // The hooks run while the whole tree still stands; the tweens are told next, and only then are
  // the objects freed.
  Lifecycle::TearDown(*scene.root);
  ForgetSubtree(*scene.root);
  scene.root.reset();
}

void World::ForgetSubtree(GameObject& root) {
  std::unordered_set<const GameObject*> objects;
  std::unordered_set<const Behaviour*> behaviours;
  // An explicit stack replaces recursion. The visiting order does not matter, because the results
  // go into sets that are handed to the tweens in one call.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    objects.insert(o);
    for (std::size_t i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) behaviours.insert(o->Component(i));
  }
  tweens->OnDestroyed(objects, behaviours);
}

}  // namespace engine
