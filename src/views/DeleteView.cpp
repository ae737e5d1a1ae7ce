/*
 * Asks for confirmation and, on yes, removes a picture from the store, the level progress, the
 * board records and the level list before closing the popup. LevelToDelete is read only then, so
 * it must be set before the button is pressed.
 */
#include "views/DeleteView.h"

#include "content/DownloadManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "jigsaw/BoardRecord.h"
#include "progress/LevelManager.h"
#include "views/LevelView.h"

void DeleteView::Awake() {
  if (_yesButton) _yesButton->onClick.AddListener([this] { Yes_Clicked(); });
  if (_noButton) _noButton->onClick.AddListener([this] { No_Clicked(); });
}

void DeleteView::OnViewLoad() {
  AView::OnViewLoad();
  if (!_deleteText) return;
  _deleteText->text = GameManager::local->GetLocalizedValue("delete") + "?";
  GameManager::local->SetFont(_deleteText);
}

void DeleteView::Yes_Clicked() {
  // LevelToDelete is an index from 0, while the download manager is given numbers from 1: index 4
  // deletes picture 5.
  GameManager::download->DeleteImage(GameManager::level->CurrentMode, LevelToDelete + 1);
  GameManager::download->ReduceLenghtByOneAfterDeletion(LevelToDelete + 1);
  GameManager::level->DeleteLevelProgressOfIndex(LevelToDelete);
  BoardRecords::PictureDeleted(GameManager::level->CurrentMode, LevelToDelete);
  HideLevelUI(LevelToDelete);
  GameManager::view->RemovePopUpView(true);
  PlayClickSound();
}

void DeleteView::No_Clicked() {
  GameManager::view->RemovePopUpView(true);
  PlayClickSound();
}

void DeleteView::HideLevelUI(int index) {
  // Looked up on first use and kept; while the lookup gives null, the next call tries again.
  if (!levelView) levelView = GameManager::view->GetView<LevelView>(LEVEL);
  if (levelView) levelView->HideLevelUI(index);
}
