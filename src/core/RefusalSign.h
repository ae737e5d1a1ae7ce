#pragma once
// The one sign of a refused tap, the same on every screen where a child can be refused
// something (too few coins, no camera, no pictures to pick, no room for another photo): the
// element shakes from side to side, the refusal knock plays and a red no-entry mark shows over
// it for a moment. Nothing needs reading.
//
// Sits on the element that shakes; the mark is a child of it set with the layout, hidden
// until a refusal. A refusal during a shake starts it again from rest. Hiding the element ends
// the sign at once (it is never left half-shaken or marked for the next visit).
#include <cstdint>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class RefusalSign : public engine::Behaviour {
 public:
  static constexpr std::int32_t kRefusalEffect = 9;  // effect index of the refusal knock
  static constexpr float kShowSeconds = 1.2f;        // how long the mark stays
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeDistance = 28.0f;  // reference units each side

  // [SECTION] Scene data
  engine::GameObject* _mark = nullptr;  // the no-entry mark, a child of this element

  // Shakes the element, plays the knock and shows the mark for kShowSeconds.
  void Show();
  // True while the mark is up.
  bool IsShowing() const;
  // Refusals shown since the element was made.
  std::int32_t ShownCount() const { return shown; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void End();
  std::int32_t shown = 0;
};
