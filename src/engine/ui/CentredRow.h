// CentredRow: keeps the shown children of its object in one row, `step` apart and centred on
// the object, however many of them are shown. It arranges them when it is shown, and when a
// child carrying a CentredRowMember is shown or hidden.
#pragma once

#include <cstddef>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {

class CentredRow : public Behaviour {
 public:
  float step = 0.0f;

  void Arrange() {
    GameObject* row = gameObject();
    int shown = 0;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) shown += row->Child(i)->ActiveSelf();
    float x = -step * static_cast<float>(shown - 1) * 0.5f;
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
      GameObject* child = row->Child(i);
      if (!child->ActiveSelf()) continue;
      child->Rect().anchoredPosition.x = x;
      x += step;
    }
  }

 protected:
  void OnEnable() override { Arrange(); }
};

}  // namespace engine
