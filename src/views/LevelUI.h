#pragma once
// One thumbnail button of the level grid: the picture, the completion tick, the half-done
// badge, the lock and (in the photo and builder modes) the delete button.
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class RawImage;
}  // namespace engine

class LevelUI : public engine::Behaviour {
 public:
  // [SECTION] Scene data
  engine::RawImage* _icon = nullptr;
  engine::Button* _button = nullptr;
  engine::Image* _tick = nullptr;
  engine::Image* _underWay = nullptr;  // the level was left half done: its board is kept
  engine::Image* _lockIcon = nullptr;
  engine::Button* _deleteButton = nullptr;

  // [SECTION] State
  bool isLocked = false;
  int index = 0;  // the level index: this button's position among its parent's children

  engine::RawImage* Icon() const { return _icon; }
  engine::Button* Btn() const { return _button; }
  engine::Image* Tick() const { return _tick; }
  bool IsLocked() const { return isLocked; }
  void SetIsLocked(bool value) { isLocked = value; }

  // Shows the lock exactly when the level is locked.
  void CheckEnableLockIcon();
  // Opens the delete confirmation for this level.
  void Delete_Clicked();

 protected:
  void Awake() override;
  void OnEnable() override;
};
