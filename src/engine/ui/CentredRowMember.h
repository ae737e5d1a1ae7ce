// CentredRowMember: on a child of a CentredRow, showing or hiding the child while the row is
// shown arranges the row again.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CentredRow.h"

namespace engine {

class CentredRowMember : public Behaviour {
 protected:
  void OnEnable() override { ArrangeRow(); }
  void OnDisable() override { ArrangeRow(); }

 private:
  void ArrangeRow() {
    GameObject* parent = gameObject()->Parent();
    if (auto* row = parent ? parent->GetComponent<CentredRow>() : nullptr) row->Arrange();
  }
};

}  // namespace engine
