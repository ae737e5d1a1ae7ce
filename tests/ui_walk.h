#pragma once
// Walking the shown part of an interface tree in layout tests.
#include <functional>

#include "engine/scene/GameObject.h"

namespace testui {

// Visits `object` and every shown descendant, depth first (hidden subtrees are skipped).
inline void ForEachShown(engine::GameObject* object, const std::function<void(engine::GameObject*)>& visit) {
  if (!object->ActiveSelf()) return;
  visit(object);
  for (std::size_t i = 0; i < object->ChildCount(); ++i) ForEachShown(object->Child(i), visit);
}

}  // namespace testui
