/*
 * Switches the banner's object on or off and rebuilds its sentence for a given number of seconds;
 * in each language the number stands between the two translated phrases.
 */
#include "family/PressLongBanner.h"

#include <string>

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

void PressLongBanner::EnableBanner(bool value) { gameObject()->SetActive(value); }

void PressLongBanner::UpdateTextLocalization(int seconds) {
  if (!_bannerText) return;
  const LocalizationManager& local = *GameManager::local;
  _bannerText->text = local.GetLocalizedValue("press_for") + " " + std::to_string(seconds) + " " +
                      local.GetLocalizedValue("seconds_to_open");
  local.SetFont(_bannerText);
}
