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

// The screens every layout is checked on: the two ends of the landscape range we lay out for
// (a 4:3 tablet and a 21:9 phone) and the common 16:9 between them.
struct ScreenSize {
  int width, height;
  const char* name;
};
inline constexpr ScreenSize kLayoutSizes[] = {{1920, 1080, "16x9"}, {1440, 1080, "4x3"}, {2520, 1080, "21x9"}};

}  // namespace testui
