#pragma once
// The grown-ups' settings pop-up (opened behind the parental gate): music and sound switches,
// the child's age group by age or by puzzle size, and the outward links. Every choice is a
// field of the saved game data.
//
// The age row and the size row write the same GameData::age_group; a tap refreshes only its
// own row, the other shows the new value the next time the pop-up opens.
#include <memory>
#include <string>
#include <vector>

#include "core/AView.h"
#include "views/DifficultyButton.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

class SettingsView : public AView {
 public:
  static constexpr const char* kShareText = "TRY THIS AWESOME KIDS JIGSAW GAME. GET IT ON THE PLAYSTORE AT - ";

  struct AgeButtons {
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
  };

  // [SECTION] Scene data
  engine::Button* _closeButton = nullptr;
  engine::Button* _musicButton = nullptr;
  engine::Button* _soundButton = nullptr;
  engine::Image* _music = nullptr;
  engine::Image* _sound = nullptr;
  std::shared_ptr<engine::Sprite> _toggleOn, _toggleOff;
  std::vector<AgeButtons> _ageButtons;  // entry j selects age group j
  std::shared_ptr<engine::Sprite> _checkBoxOn, _checkBoxOff;
  std::vector<DifficultyButton> _difficultyButtons;  // entry 0: age group 0, entry 1: age group 1
  std::shared_ptr<engine::Sprite> _selectedDifficulty, _notSelecetedDifficulty;
  engine::Button* _rateUsButton = nullptr;
  engine::Button* _shateButton = nullptr;
  engine::Button* _moreAppsButton = nullptr;
  engine::Button* _facebookShareButton = nullptr;
  engine::Button* _privacyPolicy = nullptr;
  engine::Button* _termsOfUse = nullptr;
  engine::Button* _parentsCornerButton = nullptr;  // the parents' corner, behind the gate
  engine::Text* _musicText = nullptr;
  engine::Text* _soundText = nullptr;
  engine::Text* _ageText = nullptr;
  engine::Text* _sizeText = nullptr;
  engine::Text* _settingText = nullptr;
  engine::Text* _privacyText = nullptr;
  engine::Text* _termsText = nullptr;
  // Settings: the links and the share subject.
  std::string storePageURL;     // the app's store page
  std::string moreAppsURL;      // the maker's developer page in the store
  std::string videoChannelURL;  // the maker's video channel
  std::string websiteURL;       // the maker's web site (privacy and terms page), no trailing '/'
  std::string appTitle;

  EView View() const override { return SETTINGS; }
  EViewType Type() const override { return POPUP; }
  void OnViewLoad() override;

  void UpdateLocalizationTexts();
  void UpdateMusicState();
  void UpdateSoundState();
  void UpdateAge();
  void UpdateDifficultyColor();

  void Close_Clicked();
  void Music_Clicked();
  void Sound_Clicked();
  void Age_Clicked(int index);
  void Difficulty_Clicked(int index);
  void RateUs_Clicked();
  void Share_Clicked();
  void MoreApps_Clicked();
  void FacebookShare_Clicked();
  void PrivacyPolicy_Clicked();
  void TermsOfUse_Clicked();
  // Asks the parental gate again (the corner deletes and resets), then opens the corner.
  void ParentsCorner_Clicked();

  std::string PrivacyPolicyURL() const { return websiteURL + "/privacy-policy#privacy-policy"; }
  std::string TermsOfUseURL() const { return websiteURL + "/privacy-policy#terms-of-use"; }

 protected:
  void Awake() override;
};
