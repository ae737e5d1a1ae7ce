/*
 * Wires the pop-up's two buttons, fills its picture frame and starts the daily level with the
 * chosen picture. DayPicture serves both the frame and the played level, preferring the downloaded
 * texture to the built-in one. It looks afresh at each call, so a picture that arrives while the
 * pop-up is open is the one played, even if the frame still shows the built-in one.
 */
#include "progress/DailyRewardView.h"

#include <memory>

#include "content/DownloadManager.h"
#include "core/AnimationManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

void DailyRewardView::Awake() {
  if (_playButton) _playButton->onClick.AddListener([this] { Play_Clicked(); });
  if (_closeButton) _closeButton->onClick.AddListener([this] { Close_Clicked(); });
}

void DailyRewardView::OnViewLoad() {
  AView::OnViewLoad();
  FillLocalizedLabels({{_playText, "play"}});
  SetLevelIconImage();
}

std::shared_ptr<engine::Texture> DailyRewardView::DayPicture() const {
  if (GameManager::download->dailyRewardTexture) return GameManager::download->dailyRewardTexture;
  // dailyBonusNumber counts from 1 while pictures and levels count from 0: number 5 takes picture
  // 4.
  return GameManager::daily->BuiltInPicture(GameManager::data->gameData.dailyBonusNumber - 1);
}

void DailyRewardView::SetLevelIconImage() {
  if (!_levelIcon) return;
  _levelIcon->texture = DayPicture();
  _levelIcon->SetEnabled(_levelIcon->texture != nullptr);
}

void DailyRewardView::Play_Clicked() {
  const DownloadManager::TexturePtr texture = DayPicture();
  GameManager::download->DownloadImagesOfFolder(DAILYREWARD, [] {});
  if (!texture) {
    engine::Log::Error("No daily reward picture, not even a built-in one; no daily level to play");
  } else {
    // LoadLevel takes no mode, so the mode must be set first; the completion is later recorded
    // under it.
    GameManager::level->CurrentMode = DAILYREWARD;
    auto sprite =
        engine::Sprite::Create(texture, engine::RectInt{0, 0, texture->Width(), texture->Height()}, {0.0f, 0.0f});
    GameManager::level->LoadLevel(GameManager::data->gameData.dailyBonusNumber - 1, sprite);
  }
  PlayButtonFeedback(_playButton);
}

void DailyRewardView::Close_Clicked() {
  GameManager::view->RemovePopUpView(true);
  if (_closeButton) GameManager::anim->PlayButtonTap(&_closeButton->rectTransform(), 0.88f, 0.18f);
}
