#pragma once
// Asks the player to rate the app. Yes shows the parental gate; past it, the store page opens
// and the request stops for good (the pop-up stays open until later or never); never stops
// it for good; later closes it so it can come again.
#include <string>

#include "core/AView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class RateView : public AView {
 public:
  // [SECTION] Scene data
  std::string _storePageURL;  // the app's store page (a setting)
  engine::Button* _yesButton = nullptr;
  engine::Button* _neverButton = nullptr;
  engine::Button* _laterButton = nullptr;
  engine::Text* _yesText = nullptr;
  engine::Text* _neverText = nullptr;
  engine::Text* _laterText = nullptr;
  engine::Text* _likeGameText = nullptr;
  engine::Text* _pleaseRateText = nullptr;

  EView View() const override { return RATE; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void UpdateLocalizationText();
  void Yes_Clicked();
  void Never_clicked();
  void Later_Clicked();

 protected:
  void Awake() override;
};
