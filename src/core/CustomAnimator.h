#pragma once
// The entry animation of a panel: each time the panel is shown, every element listed in
// `allComponent` slides in from an edge or corner and/or grows from a start scale back to its
// resting place, all starting in the same frame and staggered by their delays. Each time the
// panel is hidden, the tweens of every element are completed at once, so the next showing
// measures the same resting places even after a hide in the middle of the animation.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

struct TweenComponent;

class CustomAnimator : public engine::Behaviour {
 public:
  enum class AnimationType : std::int32_t {
    Position = 0,
    Scale = 1,
    PositionAndScale = 2,
  };

  enum class AnimationLocation : std::int32_t {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    TopLeft = 4,
    TopRight = 5,
    BottomLeft = 6,
    BottomRight = 7,
  };

  CustomAnimator();
  ~CustomAnimator() override;

  std::vector<TweenComponent> allComponent;  // set in the editor, played in order

  // The start offset of a slide from `location`, in layout units, added to the resting
  // anchored position. Bottom starts 100 units below a drop of the screen's pixel height, so
  // it starts off-screen on any screen; values outside the enumeration give (0, 0).
  static glm::vec2 GetPosition(AnimationLocation location);
  static glm::vec2 GetPosition(AnimationLocation location, float screenHeight);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

#include "core/TweenComponent.h"
