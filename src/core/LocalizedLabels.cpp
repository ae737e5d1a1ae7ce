/*
 * Fills lists of labels in the current language and gives button presses their animation and
 * sound, all through the hub's accessors, which must be filled first.
 */
#include "core/LocalizedLabels.h"

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void FillLocalizedLabels(const std::vector<LocalizedLabel>& labels) {
  for (const LocalizedLabel& label : labels) {
    if (!label.text) continue;
    label.text->text = GameManager::local->GetLocalizedValue(label.key);
    GameManager::local->SetFont(label.text);
  }
}

// A null button skips the animation but still plays the click.
void PlayButtonFeedback(engine::Button* button) {
  if (button) GameManager::anim->PlayButtonTap(&button->rectTransform(), 0.88f, 0.18f);
  PlayClickSound();
}

void PlayClickSound() { GameManager::aud->PlayButtonSound(); }
