/*
 * Runs the promotion pop-up from its showing to its hiding. Awake wires the buttons once; each
 * enabling then refreshes picture and texts and starts two looping animations, which disabling
 * stops. The choices end in HideInHouseAd, which switches the object off and so leads to
 * OnDisable. Acting on the promotion is recorded in the shared game data.
 */
#include "family/AdInHouseUI.h"

#include <string_view>

#include "core/AnimationManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/device/DeviceServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "family/AdInHouse.h"
#include "family/GrownUpPopup.h"

namespace {

void SetLocalized(engine::Text* label, std::string_view key) {
  if (!label) return;
  label->text = GameManager::local->GetLocalizedValue(key);
  GameManager::local->SetFont(label);
}

}  // namespace

void AdInHouseUI::Awake() {
  // StopLoops puts the hand back here, so this must be read before a loop has moved it.
  if (_hand) handRest = _hand->anchoredPosition;
  if (_nowButton) _nowButton->onClick.AddListener([this] { Now_Clicked(); });
  if (_neverButton) _neverButton->onClick.AddListener([this] { Never_Clicked(); });
  if (_laterButton) _laterButton->onClick.AddListener([this] { HideInHouseAd(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { HideInHouseAd(); });
}

void AdInHouseUI::OnEnable() {
  LoadShowImage();
  UpdateLocalizationText();
  // Clears what an earlier showing may have left, so the new loops start from the resting place
  // and scale 1.
  StopLoops();
  if (_hand) GameManager::anim->PlayFingeringAnimation(_hand, kHandAmplitude, kHandTime);
  if (_nowButton)
    breathing =
        GameManager::anim->PlayButtonBreathing(&_nowButton->gameObject()->Rect(), kBreathingSize, kBreathingTime);
}

void AdInHouseUI::OnDisable() { StopLoops(); }

void AdInHouseUI::StopLoops() {
  if (_hand) {
    engine::Tweens::Kill(_hand->gameObject());
    _hand->anchoredPosition = handRest;
  }
  if (breathing) breathing->Kill();
  breathing.reset();
  if (_nowButton) _nowButton->gameObject()->Rect().localScale = glm::vec3(1.0f);
}

void AdInHouseUI::LoadShowImage() {
  // Without a picture `tex` becomes null, but the image keeps the sprite it had.
  tex = GameManager::Instance->inhouseAds ? GameManager::Instance->inhouseAds->adImage : nullptr;
  if (_showImage && tex) _showImage->sprite = engine::Sprite::Create(tex, glm::vec2(0.5f, 0.5f), 100.0f);
}

void AdInHouseUI::UpdateLocalizationText() {
  SetLocalized(_neverText, "never");
  SetLocalized(_nowText, "now");
  SetLocalized(_laterText, "later");
  SetLocalized(_tryNewGameText, "trynewgame");
}

void AdInHouseUI::Now_Clicked() {
  if (engine::GameObject* panel = GameManager::Instance->grownUpPanel) panel->SetActive(true);
  // Without a gate the link stays closed and nothing is recorded; the pop-up still hides.
  if (GrownUpPopup::instance) {
    // Captures nothing of this pop-up, which is already hidden when the answer comes; the link is
    // read only then.
    GrownUpPopup::instance->AddOnParentAccessListener([] {
      GameData& record = GameManager::data->gameData;
      // The device opens only web and store links; anything else is refused and logged there.
      engine::DeviceServices::Current().OpenLink(record.inHouseAdURL.value_or(""));
      record.isInHouseAdClicked = true;
    });
  }
  HideInHouseAd();
}

void AdInHouseUI::Never_Clicked() {
  GameManager::data->gameData.isInHouseAdClicked = true;
  HideInHouseAd();
}

void AdInHouseUI::Later_Clicked() { HideInHouseAd(); }

void AdInHouseUI::HideInHouseAd() { gameObject()->SetActive(false); }
