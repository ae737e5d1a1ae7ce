#pragma once
// The pop-up of the first start: a grown-up picks the child's age group (GameData::age_group)
// and can read the privacy policy; the play button closes it.
#include <memory>
#include <string>
#include <vector>

#include "core/AView.h"
#include "core/LocalizedLabels.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

class WelcomeView : public AView {
 public:
  struct AgeButtons {
    engine::Image* image = nullptr;  // the check box
    engine::Button* button = nullptr;
  };

  // [SECTION] Scene data
  std::string _privacyPolicyURL;
  engine::Button* _privacyPolicyButton = nullptr;
  engine::Button* _playButton = nullptr;
  std::vector<AgeButtons> _ageButtons;  // entry j selects age group j
  std::shared_ptr<engine::Sprite> _checkBoxOn;
  std::shared_ptr<engine::Sprite> _checkBoxOff;
  std::vector<LocalizedLabel> _labels;  // filled on every load

  EView View() const override { return WELCOME; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void Age_Clicked(int index);
  // Ticks the box of the saved age group only.
  void UpdateAge();
  void PrivacyPolicy_Clicked();
  void Play_Clicked();

 protected:
  void Awake() override;
};
