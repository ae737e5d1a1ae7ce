#pragma once
// The pop-up of a new day's reward puzzle: shows the day's picture with a play button that
// starts the newest daily reward level with that picture. While the day's picture has not
// arrived (no network, no copy on disk) the level's built-in daily picture takes its place,
// in the frame and in play.
#include <memory>

#include "core/AView.h"

namespace engine {
class Button;
class RawImage;
class Text;
class Texture;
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

  // The picture of the newest daily level: the content client's daily reward picture, else
  // the level's built-in one; null only when neither exists.
  std::shared_ptr<engine::Texture> DayPicture() const;
  // Shows DayPicture.
  void SetLevelIconImage();
  // Fetches the daily pictures, then plays the newest daily level with DayPicture.
  void Play_Clicked();
  // Closes the pop-up; the screen below reloads.
  void Close_Clicked();

 protected:
  void Awake() override;
};
