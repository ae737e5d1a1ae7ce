#pragma once
// One thumbnail button of the level grid: the picture, the completion tick, the half-done
// badge, the lock and (in the photo and builder modes) the delete button.
//
// The button plays `picture`, the level's whole picture; its icon shows `thumbnail`, a small
// copy the grid has made of it, and until that copy is there (or when it cannot be made) the
// placeholder look: the icon filled with `_placeholderColor` inside the frame.
#include <cstdint>
#include <memory>

#include "engine/gfx/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Texture;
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
  engine::Color _placeholderColor{0.93f, 0.95f, 0.97f, 1.0f};

  // [SECTION] State
  bool isLocked = false;
  int index = 0;                               // the level index: this button's position among its parent's children
  std::shared_ptr<engine::Texture> picture;    // the level's whole picture
  std::shared_ptr<engine::Texture> thumbnail;  // its small copy, once made
  std::uint64_t thumbnailTicket = 0;           // the copy being made (0: none asked)
  bool thumbnailFailed = false;                // the picture could not be read

  engine::RawImage* Icon() const { return _icon; }
  engine::Button* Btn() const { return _button; }
  engine::Image* Tick() const { return _tick; }
  bool IsLocked() const { return isLocked; }
  void SetIsLocked(bool value) { isLocked = value; }

  // Shows the lock exactly when the level is locked.
  void CheckEnableLockIcon();
  // A new picture drops the old one's copy and shows the placeholder; the same picture keeps it.
  // Returns whether the picture changed.
  bool SetPicture(std::shared_ptr<engine::Texture> level);
  // Drops the picture and its copy (the icon shows nothing of the level).
  void ClearPicture();
  void ShowPlaceholder();
  void ShowThumbnail();
  bool ThumbnailShown() const;
  // Opens the delete confirmation for this level.
  void Delete_Clicked();

 protected:
  void Awake() override;
  void OnEnable() override;
};
