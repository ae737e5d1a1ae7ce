#pragma once
// The pop-up of a new day's reward puzzle: shows the day's picture with a play button that
// starts the newest daily reward level with that picture.
#include "views/AView.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

class DailyRewardView : public AView {
 public:
  // [SECTION] Scene data
  engine::Button* _playButton = nullptr;
  engine::Button* _closeButton = nullptr;
  engine::RawImage* _levelIcon = nullptr;  // the day's picture
  engine::Text* _playText = nullptr;

  EView View() const override { return DAILY_REWARD; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  // Shows the content client's daily reward picture (nothing while it has not arrived).
  void SetLevelIconImage();
  // Fetches the daily pictures, then plays the newest daily level with the day's picture.
  // While that picture is missing no level can be made: the press is logged and the pop-up
  // stays open.
  void Play_Clicked();
  // Closes the pop-up; the screen below reloads.
  void Close_Clicked();

 protected:
  void Awake() override;
};
