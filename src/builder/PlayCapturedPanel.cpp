/*
 * Turns a captured picture into a playable level once the player confirms. The camera hands the
 * picture to SetDisplayTexture and then shows the panel, which refreshes its text on every
 * showing. Yes_Clicked reads the level count first, stores the picture if there is room, unloads
 * the builder scene and only then loads the level. The picture held in displayTexture is what both
 * the stored copy and the played sprite are made from.
 */
#include "builder/PlayCapturedPanel.h"

#include <string>

#include "content/DownloadManager.h"
#include "core/AudioManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/LevelManager.h"
#include "progress/ModeCompletionData.h"

void PlayCapturedPanel::Awake() {
  if (_yesButton) _yesButton->onClick.AddListener([this] { Yes_Clicked(); });
  if (_noButton) _noButton->onClick.AddListener([this] { No_Clicked(); });
}

void PlayCapturedPanel::OnEnable() { UpdateLocalization(); }

void PlayCapturedPanel::SetDisplayTexture(std::shared_ptr<engine::Texture> texture) {
  displayTexture = std::move(texture);
  // A null texture also clears the preview, which is how Yes_Clicked empties the panel at its end.
  if (_displayImage) _displayImage->sprite = displayTexture ? engine::Sprite::Create(displayTexture) : nullptr;
}

void PlayCapturedPanel::UpdateLocalization() {
  if (!_playText) return;
  _playText->text = GameManager::local->GetLocalizedValue("play") + "?";
  GameManager::local->SetFont(_playText);
}

void PlayCapturedPanel::SaveCapturedImage() {
  GameManager::download->SaveCapturedTexture(
      DownloadManager::CompressTexture(displayTexture, kPictureWidth, kPictureHeight), GameManager::level->CurrentMode);
}

void PlayCapturedPanel::Yes_Clicked() {
  if (!displayTexture) return;
  LevelManager& levels = *GameManager::level;
  // The count before the increment is the new level's number: with 12 levels stored, the capture
  // is played as number 12 and the count becomes 13.
  const std::int32_t levelNumber = levels.TotalLevelsInCurrentMode;
  const bool roomForLevel = levelNumber < ModeCompletionData::kLevelCount;
  if (roomForLevel) {
    SaveCapturedImage();
    GameManager::download->DownloadImagesOfFolder(levels.CurrentMode, [] {});
  } else {
    engine::Log::Message("PlayCapturedPanel: mode " + std::to_string(levels.CurrentMode) + " holds " +
                         std::to_string(levelNumber) + " levels; the capture is played without being stored");
  }
  if (gameObject()->GetWorld()) gameObject()->GetWorld()->UnloadScene(kBuilderScene);

  // Shrunk to the same size as the stored copy, and done whether or not there was room to store
  // it.
  displayTexture = DownloadManager::CompressTexture(displayTexture, kPictureWidth, kPictureHeight);
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(displayTexture, glm::vec2{0.5f, 0.5f});
  if (roomForLevel) levels.TotalLevelsInCurrentMode += 1;
  levels.LoadLevel(levelNumber, sprite);
  // CurrentLevel is read after LoadLevel, so the two calls must keep this order.
  levels.UnlockLevel(levels.CurrentLevel);

  SetDisplayTexture(nullptr);
  GameManager::aud->PlayButtonSound();
}

void PlayCapturedPanel::No_Clicked() { gameObject()->SetActive(false); }
