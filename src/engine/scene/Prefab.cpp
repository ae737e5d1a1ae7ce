/*
 * Builds a copy in place under its parent, with the building flag holding back hooks until
 * RefreshSubtree.
 */
#include "engine/scene/Prefab.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

GameObject* Prefab::Instantiate(GameObject& parent) const {
  if (!builder) {
    Log::Error("Instantiate of an empty template \"" + name + "\"");
    return nullptr;
  }
  GameObject* copy = parent.CreateChild(name);
  copy->building = true;
  try {
    builder(*copy);
  } catch (const std::exception& e) {
    // After this exception the partly built copy stays in the tree and is still activated and
    // returned.
    Log::Error("Building a copy of \"" + name + "\" failed: " + e.what());
  }
  copy->building = false;
  copy->RefreshSubtree();
  return copy;
}

}  // namespace engine
