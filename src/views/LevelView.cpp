/*
 * Fills and runs the level grid. Loading the view hides the buttons, and once it is ready a
 * routine repeatedly assigns pictures to the buttons that still need one. Each frame, separately,
 * small copies are requested for the pages near the current one and finished copies are put on
 * their icons. A button's active state is the shared record of whether its level is filled: the
 * refresh, the paging, the centring and the thumbnails all read it. A tap ends in LoadLevel, which
 * opens the unlock pop-up, refuses, or starts the level.
 */
#include "views/LevelView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabels.h"
#include "core/RefusalSign.h"
#include "core/ViewManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "jigsaw/BoardRecord.h"
#include "jigsaw/UnlockView.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"
#include "spotdiff/MadePairStore.h"
#include "views/LevelUI.h"

namespace {

EMode CurrentMode() { return GameManager::level->CurrentMode; }

void Show(engine::Button* button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

}  // namespace

// [SECTION] Lifecycle

void LevelView::Awake() {
  if (_modeButton) _modeButton->onClick.AddListener([this] { Mode_Clicked(); });
  if (_cameraButton) _cameraButton->onClick.AddListener([this] { CameraButton_Clicked(); });
  if (_chooseSceneButton) _chooseSceneButton->onClick.AddListener([this] { ChooseScene_Clicked(); });
  for (std::size_t k = 0; k < _levelButtons.size(); ++k) {
    // The listener captures this copy by value, so each button reports its own level.
    const int index = static_cast<int>(k);
    if (_levelButtons[k] && _levelButtons[k]->_button)
      _levelButtons[k]->_button->onClick.AddListener([this, index] { LevelButton_Clicked(index); });
  }
  for (std::size_t k = 0; k < _difficultyButtons.size(); ++k) {
    const int index = static_cast<int>(k);
    if (_difficultyButtons[k].button)
      _difficultyButtons[k].button->onClick.AddListener([this, index] { DifficultyButton_Clicked(index); });
  }
  if (_previousPageButton) _previousPageButton->onClick.AddListener([this] { PreviousPage_Clicked(); });
  if (_nextPageButton) _nextPageButton->onClick.AddListener([this] { NextPage_Clicked(); });
}

void LevelView::Start() { unlockView = GameManager::view->GetView<UnlockView>(UNLOCK); }

void LevelView::OnEnable() {
  // A check still pending from an earlier enable is dropped first, so that at most one of each
  // kind is waiting.
  if (cameraCheck) CancelInvoke(cameraCheck);
  cameraCheck = Invoke([this] { CheckEnableCameraGalleryView(); }, kCameraCheckDelay);
  if (sceneChooserCheck) CancelInvoke(sceneChooserCheck);
  sceneChooserCheck = Invoke([this] { CheckEnableSceneChooser(); }, kSceneChooserCheckDelay);
}

void LevelView::OnDisable() {
  StopRefresh();
  coinCount = {};  // hiding ends the count; the label is set afresh when shown
  if (cameraCheck) CancelInvoke(cameraCheck);
  cameraCheck = {};
  if (sceneChooserCheck) CancelInvoke(sceneChooserCheck);
  sceneChooserCheck = {};
}

void LevelView::OnViewLoad() {
  AView::OnViewLoad();
  // Opened afresh (from the menu, the game, another mode): the first page. Under a closing
  // pop-up the grid is still in the history and keeps its page.
  const std::vector<AView*>& history = GameManager::view->History();
  if (std::find(history.begin(), history.end(), this) == history.end()) currentPage = 0;
  if (_waitText) {
    _waitText->text = GameManager::local->GetLocalizedValue("please_wait_downloading");
    GameManager::local->SetFont(_waitText);
  }
  if (_waitPanel) _waitPanel->SetActive(false);
  GameManager::aud->PlayBackgroundMusic(0, true);
  for (LevelUI* level : _levelButtons) {
    if (!level) continue;
    // Hiding is what makes the refresh fill the button again: outside the builder mode
    // GetLevelImages skips buttons that are shown, so one left active would keep the previous
    // mode's picture.
    level->gameObject()->SetActive(false);
    if (level->_button) level->_button->interactable = false;
  }
  UpdateCoinText();
  UpdateCameraButton();
  UpdateSceneChooserButton();
  UpdateDifficultyColor();
  UpdateDifficultyShow();
  UpdateCompletionSlider();
  // Every button is hidden until the refresh fills them: keep the page, hide the arrows.
  if (_pagesRect) _pagesRect->anchoredPosition.x = -static_cast<float>(currentPage) * pageWidth;
  Show(_previousPageButton, false);
  Show(_nextPageButton, false);
}

void LevelView::OnViewReady() {
  AView::OnViewReady();
  ++GameManager::Instance->levelLoadTimes;
  // The old loop is stopped before a new one starts; otherwise its handle would be overwritten and
  // two loops would fill the grid.
  StopRefresh();
  refresh = StartRoutine(GetLevelImagesRepeating(kRefreshDelay));
}

void LevelView::OnViewUnLoad() {
  if (cameraCheck) CancelInvoke(cameraCheck);
  cameraCheck = {};
  AView::OnViewUnLoad();
}

void LevelView::OnViewRemove() {
  AView::OnViewRemove();
  StopRefresh();
  thumbnails.CancelAll();
  for (LevelUI* level : _levelButtons) {
    if (!level) continue;
    if (level->_tick) level->_tick->gameObject()->SetActive(false);
    level->gameObject()->SetActive(false);
    // The requests were cancelled above, so their tickets must go too: FeedThumbnails asks for no
    // copy while a ticket is set, and the button would stay on its placeholder.
    level->thumbnailTicket = 0;
    level->ClearPicture();
  }
}

void LevelView::StopRefresh() {
  if (refresh) StopRoutine(refresh);
  refresh = {};
}

// [SECTION] Buttons

void LevelView::Mode_Clicked() {
  GameManager::view->LoadView(MODE);
  PlayButtonFeedback(_modeButton);
}

void LevelView::CameraButton_Clicked() {
  GameManager::view->LoadView(GALLERY_CAMERA);
  PlayButtonFeedback(_cameraButton);
}

void LevelView::ChooseScene_Clicked() {
  GameManager::view->LoadView(SCENE_CHOOSER);
  PlayButtonFeedback(_chooseSceneButton);
}

void LevelView::LevelButton_Clicked(int index) {
  // Both delayed checks are cancelled before the level loads, so that neither opens its pop-up
  // over what this tap brings up.
  if (cameraCheck) CancelInvoke(cameraCheck);
  cameraCheck = {};
  if (sceneChooserCheck) CancelInvoke(sceneChooserCheck);
  sceneChooserCheck = {};
  LoadLevel(index);
  if (index >= 0 && static_cast<std::size_t>(index) < _levelButtons.size() && _levelButtons[index])
    PlayButtonFeedback(_levelButtons[index]->_button);
}

void LevelView::DifficultyButton_Clicked(int index) {
  Difficulty_Clicked(index);
  if (index >= 0 && static_cast<std::size_t>(index) < _difficultyButtons.size())
    PlayButtonFeedback(_difficultyButtons[index].button);
}

void LevelView::PreviousPage_Clicked() {
  // The page may be out of range here; ShowPage clamps it.
  ShowPage(currentPage - 1);
  PlayButtonFeedback(_previousPageButton);
}

void LevelView::NextPage_Clicked() {
  ShowPage(currentPage + 1);
  PlayButtonFeedback(_nextPageButton);
}

// [SECTION] Pages

int LevelView::LastPage() const {
  // The loop runs upwards, so the last shown button decides, and hidden ones before it make no
  // difference. With 15 per page, a highest shown index of 31 gives page 2.
  int last = 0;
  for (std::size_t k = 0; k < _levelButtons.size(); ++k)
    if (_levelButtons[k] && _levelButtons[k]->gameObject()->ActiveSelf())
      last = static_cast<int>(k) / std::max(1, levelsPerPage);
  return last;
}

// Works out every position from the full-page layout and not from where the button is now, so it
// can run after each refresh without the shifts adding up. It counts the shown buttons of a page
// and takes them to fill the page's first slots.
void LevelView::CentrePartialPages() {
  const int perRow = levelsPerRow, perPage = std::max(1, levelsPerPage);
  const int count = static_cast<int>(_levelButtons.size());
  // More than one row is needed, both on a page and in the whole list, because the step down is
  // measured between button 0 and button perRow.
  if (perRow < 1 || perPage <= perRow || count <= perRow) return;
  // Taken once, before the first shift; positions read later could already be centred ones.
  if (homePositions.empty()) {
    for (LevelUI* level : _levelButtons)
      homePositions.push_back(level ? level->gameObject()->Rect().anchoredPosition : glm::vec2{0.0f});
  }
  // The layout's steps between neighbours across and down.
  const float across = homePositions[1].x - homePositions[0].x;
  const float down = homePositions[0].y - homePositions[static_cast<std::size_t>(perRow)].y;
  // Rounded up, so a short row counts as a row: 15 per page in rows of 5 makes 3 rows, and 7 shown
  // buttons make 2.
  const int rowsPerPage = (perPage + perRow - 1) / perRow;
  for (int first = 0; first < count; first += perPage) {
    const int end = std::min(count, first + perPage);
    int shown = 0;
    for (int k = first; k < end; ++k) shown += _levelButtons[k] && IsShown(k);
    const int rows = (shown + perRow - 1) / perRow;
    for (int k = first; k < end; ++k) {
      if (!_levelButtons[k]) continue;
      const int slot = k - first, row = slot / perRow;
      // Buttons in this row. With 7 shown in rows of 5, row 0 has 5 and does not move sideways,
      // while row 1 has 2 and moves right by (5 - 2) / 2 = 1.5 steps. With 2 of 3 rows used, both
      // also move down by half a step. The clamp keeps rows past the last shown button at 0.
      const int inRow = std::clamp(shown - row * perRow, 0, perRow);
      const glm::vec2 shift{static_cast<float>(perRow - inRow) * across * 0.5f,
                            -static_cast<float>(rowsPerPage - rows) * down * 0.5f};
      // Full and empty pages get a zero shift, which also brings a page back to its layout places
      // once it has filled up.
      _levelButtons[k]->gameObject()->Rect().anchoredPosition =
          homePositions[static_cast<std::size_t>(k)] + (shown > 0 && shown < perPage ? shift : glm::vec2{0.0f});
    }
  }
}

void LevelView::ShowPage(int page) {
  CentrePartialPages();
  const int last = LastPage();
  // The last page can shrink when buttons are hidden, so even a call with the unchanged current
  // page may land on an earlier one.
  currentPage = std::clamp(page, 0, last);
  if (_pagesRect) _pagesRect->anchoredPosition.x = -static_cast<float>(currentPage) * pageWidth;
  Show(_previousPageButton, currentPage > 0);
  Show(_nextPageButton, currentPage < last);
}

// [SECTION] Thumbnails

void LevelView::Update() {
  // Polling comes first, so that a copy handed over now can be put on its button by the feed in
  // the same frame.
  thumbnails.Poll();
  FeedThumbnails();
}

void LevelView::FeedThumbnails() {
  const int perPage = std::max(1, levelsPerPage);
  const int count = static_cast<int>(_levelButtons.size());
  // One budget for all three pages, so a finished copy on a neighbouring page waits while the
  // current page uses it up.
  int put = 0;
  // The order is the priority: the page in view, then the next, then the previous. A page past the
  // end needs no check, since the loop below is bounded by the button count and does nothing.
  for (int page : {currentPage, currentPage + 1, currentPage - 1}) {
    if (page < 0) continue;
    for (int k = page * perPage; k < std::min(count, (page + 1) * perPage); ++k) {
      LevelUI* level = _levelButtons[k];
      if (!level || !level->picture || !IsShown(k)) continue;
      if (!level->thumbnail) {
        // The ticket stops a second request while one is running, and the failed mark stops a new
        // request every frame for a picture that cannot be read.
        if (!level->thumbnailTicket && !level->thumbnailFailed) RequestThumbnail(k);
      } else if (!level->ThumbnailShown() && put < kThumbnailsPerFrame) {
        level->ShowThumbnail();
        ++put;
      }
    }
  }
}

void LevelView::RequestThumbnail(int index) {
  LevelUI* level = _levelButtons[index];
  const std::shared_ptr<engine::Texture>& picture = level->picture;
  // Large enough to cover the icon on this screen (the icon crops it to its shape), never
  // larger than the picture.
  glm::vec2 icon{0.0f};
  if (level->_icon) {
    const auto corners = level->_icon->gameObject()->Rect().WorldCorners();
    // Two opposite corners give the icon's width and height; the absolute value keeps them
    // positive if the rectangle is mirrored.
    icon = glm::abs(glm::vec2(corners[2]) - glm::vec2(corners[0]));
  }
  const float w = static_cast<float>(picture->Width()), h = static_cast<float>(picture->Height());
  // The larger ratio covers the icon in both directions. A 2048 x 1024 picture on a 256 x 256 icon
  // has ratios 0.125 and 0.25; 0.25 is taken and the copy is 512 x 256.
  float scale = std::max(icon.x / w, icon.y / h);
  // An icon under 8 units in either direction gives no usable ratio, so the longer side is set to
  // the fallback size: 2048 x 1024 becomes 256 x 128.
  if (icon.x < 8.0f || icon.y < 8.0f) scale = static_cast<float>(kThumbnailFallbackSize) / std::max(w, h);
  scale = std::min(scale, 1.0f);
  // Rounded up, so that a fraction does not leave the copy a pixel short of the icon.
  const int width = std::max(1, static_cast<int>(std::ceil(w * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(h * scale)));
  // The callback holds its own reference to the picture, which keeps it alive meanwhile and lets
  // ThumbnailMade compare it with what the button plays when the copy arrives.
  level->thumbnailTicket =
      thumbnails.Request(picture, width, height, [this, index, picture](std::shared_ptr<engine::Texture> thumbnail) {
        ThumbnailMade(index, picture, std::move(thumbnail));
      });
}

void LevelView::ThumbnailMade(int index, const std::shared_ptr<engine::Texture>& picture,
                              std::shared_ptr<engine::Texture> thumbnail) {
  LevelUI* level = _levelButtons[index];
  // Cleared before the checks, so that a result that is thrown away below does not block the next
  // request.
  level->thumbnailTicket = 0;
  if (level->picture != picture) return;  // the button shows another level's picture by now
  if (!thumbnail) {
    // This holds until SetPicture receives a different picture, which clears the mark.
    level->thumbnailFailed = true;
    engine::Log::Error("LevelView: the picture of level " + std::to_string(index) +
                       " cannot be read; its button keeps the placeholder");
    return;
  }
  // Only stored here; FeedThumbnails puts it on the icon when the frame's budget allows.
  level->thumbnail = std::move(thumbnail);
}

// [SECTION] Difficulty

void LevelView::SetDifficulty(int difficulty) { GameManager::data->gameData.difficulty = difficulty; }

void LevelView::Difficulty_Clicked(int index) {
  SetDifficulty(index);
  // The row is repainted from the saved value, so the difficulty has to be set before this call.
  UpdateDifficultyColor();
}

void LevelView::UpdateDifficultyColor() {
  const int chosen = GameManager::data->gameData.difficulty;
  for (std::size_t k = 0; k < _difficultyButtons.size(); ++k)
    if (_difficultyButtons[k].image)
      _difficultyButtons[k].image->sprite =
          static_cast<int>(k) == chosen ? _selectedDifficulty : _notSelecetedDifficulty;
}

// Age group 0 sees the first five sizes, groups 1 and 2 see them all. Each button is set
// explicitly, so sizes hidden by an earlier mode or age group come back.
void LevelView::UpdateDifficultyShow() {
  // A spot-the-difference board has no sizes to choose.
  if (CurrentMode() == DIFFERENCE) {
    for (const DifficultyButton& difficulty : _difficultyButtons) Show(difficulty.button, false);
    return;
  }
  const int ageGroup = GameManager::data->gameData.age_group;
  // For any other age group the buttons stay as they are.
  if (ageGroup != 0 && ageGroup != 1 && ageGroup != 2) return;
  for (std::size_t k = 0; k < _difficultyButtons.size(); ++k)
    Show(_difficultyButtons[k].button, ageGroup != 0 || static_cast<int>(k) < kFiveDifficulties);
}

// [SECTION] Filling the grid

bool LevelView::IsShown(int index) const { return _levelButtons[index]->gameObject()->ActiveSelf(); }

// The loop has no end of its own and runs until StopRefresh stops it. The mode is read again in
// each round, and the first fill waits for the end of the frame.
engine::Routine LevelView::GetLevelImagesRepeating(float delay) {
  while (true) {
    co_await engine::EndOfFrame{};
    if (CurrentMode() == DAILYREWARD)
      GetLevelImagesDailyReward();
    else
      GetLevelImages();
    if (GameManager::download->allFetched) co_await engine::NextFrame{};
    co_await engine::WaitSeconds{delay};
  }
}

// Level indexes run through the sources in turn: built-in pictures, downloaded ones, then made
// pairs. With 10 built in, 5 downloaded and 2 made, levels 0 to 9, 10 to 14 and 15 to 16 belong to
// them. A level whose picture is not there yet stays hidden and is tried again in the next round.
void LevelView::GetLevelImages() {
  LevelManager& levels = *GameManager::level;
  const std::vector<LevelPicture>& builtIn = levels.CurrentModeContainer().LevelImages;
  const int builtInCount = static_cast<int>(builtIn.size());
  DownloadManager& download = *GameManager::download;
  const EMode mode = CurrentMode();
  // Difference levels: the shipped pairs, the server's, then the pairs made in the builder.
  const int served = download.texArrayLength + builtInCount;
  const int total = served + (mode == DIFFERENCE ? MadePairStore::Count() : 0);
  // Stored before the slider update at the end, which reads this total in the difference mode.
  levels.TotalLevelsInCurrentMode = total;
  for (int k = 0; k < static_cast<int>(_levelButtons.size()); ++k) {
    if (!_levelButtons[k]) continue;
    if (k >= total) {
      HideLevelUI(k);
      continue;
    }
    // A shown button is finished, except in the builder mode, where every round assigns it again
    // and so takes up a changed picture; an unchanged one keeps its small copy.
    if (mode != BUILDER && IsShown(k)) continue;
    const bool locked = levels.IsLevelLocked(k);
    if (k >= served) {
      // Made pairs are numbered from 1, so the first level after the served ones loads pair 1.
      if (auto picture = MadePairStore::LoadPicture(k - served + 1, 0))
        AssignLevelValues(k, std::move(picture), locked);
      continue;
    }
    if (k < builtInCount) {
      std::shared_ptr<engine::Sprite> sprite = builtIn[k].GetSprite();
      if (sprite) AssignLevelValues(k, sprite->texture(), locked);
      continue;
    }
    // Reached only for a downloaded level that still has to be assigned. The panel is put away
    // first and comes back only if the wait goes on.
    if (_waitPanel) _waitPanel->SetActive(false);
    // Outside the photo mode, the first unfilled downloaded level ends the pass while fetching is
    // unfinished. Everything behind it, made pairs included, waits for a later round.
    if (!download.allFetched && mode != PHOTOS) {
      if (_waitPanel) _waitPanel->SetActive(true);
      break;
    }
    const std::size_t slot = static_cast<std::size_t>(k - builtInCount);
    // A server pair is offered once both of its pictures are in.
    const bool pairMissing =
        mode == DIFFERENCE && slot < download.texArrayDifference.size() && !download.texArrayDifference[slot];
    if (slot < download.texArray.size() && download.texArray[slot] && !pairMissing)
      AssignLevelValues(k, download.texArray[slot], locked);
  }
  UpdateCompletionSlider();
  // More levels may have appeared, so the centring, the page limit and the arrows are worked out
  // again while the player stays on the same page.
  ShowPage(currentPage);
}

void LevelView::GetLevelImagesDailyReward() {
  // Every daily level given so far, with the server's picture once it is there and the
  // built-in one until then (so a level played without the network is in the grid too).
  const int bonuses = GameManager::data->gameData.dailyBonusNumber;
  for (int k = 0; k < bonuses && k < static_cast<int>(_levelButtons.size()); ++k) {
    if (!_levelButtons[k]) continue;
    std::shared_ptr<engine::Texture> texture = GameManager::daily->LevelTexture(k);
    // Comparing the pictures lets a shown button change from the built-in picture to the server's,
    // while one that already has the right picture is left alone.
    const bool same = _levelButtons[k]->picture == texture;
    if (texture && !(IsShown(k) && same)) AssignLevelValues(k, std::move(texture), false);
  }
  UpdateCompletionSlider();
  ShowPage(currentPage);
}

void LevelView::AssignLevelValues(int index, std::shared_ptr<engine::Texture> texture, bool isLocked) {
  LevelUI* level = _levelButtons[index];
  // This has to come before SetPicture, because it compares the new picture with the old one. A
  // copy still being made for the same picture is left to finish.
  if (level->thumbnailTicket && texture != level->picture) {
    thumbnails.Cancel(level->thumbnailTicket);
    level->thumbnailTicket = 0;
  }
  level->SetPicture(std::move(texture));
  level->gameObject()->SetActive(true);
  if (level->_button) level->_button->interactable = true;
  level->isLocked = isLocked;
  level->CheckEnableLockIcon();
  // Comes after SetPicture because the half-done badge is looked up with the button's picture as
  // well as its index.
  LevelCompletionTickIcon(index);
}

void LevelView::LevelCompletionTickIcon(int i) {
  LevelUI* level = _levelButtons[i];
  if (level->_tick) level->_tick->gameObject()->SetActive(GameManager::level->GetLevelCompleted(i));
  if (level->_underWay)
    level->_underWay->gameObject()->SetActive(BoardRecords::Has(GameManager::level->CurrentMode, i, level->picture));
}

// Only the active state changes; the picture and its copy stay on the button. The next refresh
// sees a hidden button and assigns it again if its level still exists.
void LevelView::HideLevelUI(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < _levelButtons.size() && _levelButtons[index])
    _levelButtons[index]->gameObject()->SetActive(false);
}

// [SECTION] Starting a level

void LevelView::LoadLevel(int levelNumber) {
  if (levelNumber < 0 || static_cast<std::size_t>(levelNumber) >= _levelButtons.size()) return;
  LevelUI* level = _levelButtons[levelNumber];
  std::shared_ptr<engine::Texture> texture = level ? level->picture : nullptr;
  // The unlock view gets the level before it is opened. This happens for free levels too, so it
  // holds the last level tapped.
  if (unlockView) {
    unlockView->LevelTexture = texture;
    unlockView->LevelClickedIndex = levelNumber;
  }
  // The lock is tested before the picture, so a locked level opens the unlock pop-up even if its
  // picture is missing or unreadable.
  if (GameManager::level->IsLevelLocked(levelNumber)) {
    if (unlockView) unlockView->IsHintPanel = false;
    GameManager::view->LoadView(UNLOCK);
    return;
  }
  // A button without a picture, or with one that cannot be read, has nothing to start.
  if (!texture || !texture->MakePixels()) {
    if (auto* sign = level ? level->gameObject()->GetComponent<RefusalSign>() : nullptr) sign->Show();
    return;
  }
  GameManager::level->LoadLevel(levelNumber, engine::Sprite::Create(texture, glm::vec2{0.0f, 0.0f}));
}

// [SECTION] The rest of the screen

void LevelView::UpdateCoinText() {
  if (_coinText) _coinText->text = std::to_string(GameManager::data->gameData.coins);
}

void LevelView::CountCoinsUp() {
  // A count already running is stopped, so that two routines do not write to the same label.
  if (coinCount) StopRoutine(coinCount);
  coinCount = StartRoutine(CountCoins(kCoinCountSeconds));
}

engine::Routine LevelView::CountCoins(float time) {
  if (!_coinText) co_return;
  // The target is read once; coins that change during the count are picked up by the next call.
  const std::int32_t target = GameManager::data->gameData.coins;
  for (float timer = 0.0f; timer < time; timer += engine::Time::DeltaTime()) {
    // Each step starts from the number on the label, so a restarted count goes on from what the
    // player sees.
    _coinText->text = std::to_string(CounterStep(ShownNumber(_coinText, target), target, timer, time));
    co_await engine::NextFrame{};
  }
  // Writes the exact total, wherever the last step ended.
  _coinText->text = std::to_string(target);
  coinCount = {};
}

void LevelView::UpdateCameraButton() { Show(_cameraButton, CurrentMode() == PHOTOS); }

void LevelView::UpdateSceneChooserButton() { Show(_chooseSceneButton, CurrentMode() == BUILDER); }

void LevelView::UpdateCompletionSlider() {
  if (!_completionSlider) return;
  LevelManager& levels = *GameManager::level;
  // The difference grid lists the made pairs too (GetLevelImages counts them in the total).
  const float value = CurrentMode() == DIFFERENCE ? levels.GetCompletionSliderValue(levels.TotalLevelsInCurrentMode)
                                                  : levels.GetCompletionSliderValue();
  // A value of -1 hides the whole bar, while 0 shows the bar with its fill hidden.
  _completionSlider->gameObject()->SetActive(value != -1.0f);
  _completionSlider->SetValue(value);
  // An empty bar draws no fill at all (not even the fill's rounded ends).
  if (_completionSlider->fillRect) _completionSlider->fillRect->gameObject()->SetActive(value > 0.0f);
}

void LevelView::CheckEnableCameraGalleryView() {
  // The delayed call has fired, so its handle is emptied and later cancels have nothing to act on.
  cameraCheck = {};
  if (CurrentMode() == PHOTOS && GameManager::download->texArrayLength == 0)
    GameManager::view->LoadView(GALLERY_CAMERA);
}

void LevelView::CheckEnableSceneChooser() {
  sceneChooserCheck = {};
  SceneBuilderManager* builder = GameManager::builder;
  if (CurrentMode() != BUILDER || !builder->ShowSceneChooser) return;
  // The request is used up before the pop-up check below, so a chooser held back by another pop-up
  // is not opened later by the same request.
  builder->ShowSceneChooser = false;
  // A pop-up already over the grid (the chooser opened by its button, a confirmation) keeps
  // the screen: the chooser is not opened twice or over another pop-up.
  if (GameManager::view->CurrentView() != this) return;
  GameManager::view->LoadView(SCENE_CHOOSER);
}
