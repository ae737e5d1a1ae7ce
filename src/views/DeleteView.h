#pragma once
// The pop-up that asks before a photo or a built scene is deleted from the level grid.
#include <cstdint>

#include "core/AView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class LevelView;

class DeleteView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _yesButton = nullptr;
  engine::Button* _noButton = nullptr;
  engine::Text* _deleteText = nullptr;

  // [SECTION] State
  std::int32_t LevelToDelete = 0;  // index of the level to delete
  LevelView* levelView = nullptr;

  EView View() const override { return DELETE; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  // Deletes the picture and its progress, then closes and lets the grid refill.
  void Yes_Clicked();
  void No_Clicked();
  void HideLevelUI(int index);

 protected:
  void Awake() override;
};
