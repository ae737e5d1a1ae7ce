#pragma once
// Internal to the scene module: hook dispatch shared by GameObject, Behaviour and World.
#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct Lifecycle {
  // Runs one hook; an exception is logged, never passed on to the frame loop.
  template <typename F>
  static void Guard(const Behaviour& behaviour, const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      Report(behaviour, what, e.what());
    } catch (...) {
      Report(behaviour, what, "unknown exception");
    }
  }
  static void Report(const Behaviour& behaviour, const char* what, const char* error) {
    const std::string objectName = behaviour.owner ? behaviour.owner->Name() : std::string("?");
    Log::Error(std::string(what) + " of a behaviour on \"" + objectName + "\" failed: " + error);
  }

  static void CallStart(Behaviour& b) {
    Guard(b, "Start", [&] { b.Start(); });
  }
  static void CallUpdate(Behaviour& b) {
    Guard(b, "Update", [&] { b.Update(); });
  }

  // OnDisable (when active) and OnDestroy (when awake) for one behaviour.
  static void TearDown(Behaviour& b);
  // The same for a whole subtree, own behaviours first; marks the subtree torn down.
  static void TearDown(GameObject& root);

  static std::vector<Behaviour::Timer>& Timers(Behaviour& b) { return b.timers; }
  static std::vector<std::unique_ptr<RoutineTask>>& Routines(Behaviour& b) { return b.routines; }
  static bool IsActive(const Behaviour& b) { return b.activeState; }
  static bool& Started(Behaviour& b) { return b.started; }
  static bool& QueuedForDestroy(Behaviour& b) { return b.queuedForDestroy; }
};

}  // namespace engine
