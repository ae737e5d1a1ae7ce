#include "views/LevelUI.h"

#include "core/GameManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "core/EMode.h"
#include "progress/LevelManager.h"
#include "views/DeleteView.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"

void LevelUI::Awake() {
  if (_deleteButton) _deleteButton->onClick.AddListener([this] { Delete_Clicked(); });
}

void LevelUI::OnEnable() {
  if (_deleteButton) {
    const EMode mode = GameManager::level ? GameManager::level->CurrentMode : FANTASY;
    _deleteButton->gameObject()->SetActive(mode == PHOTOS || mode == BUILDER);
  }
  index = gameObject()->SiblingIndex();
}

void LevelUI::CheckEnableLockIcon() {
  if (_lockIcon) _lockIcon->gameObject()->SetActive(isLocked);
}

void LevelUI::Delete_Clicked() {
  GameManager::view->LoadView(DELETE);
  if (auto* deleteView = GameManager::view->GetView<DeleteView>(DELETE)) deleteView->LevelToDelete = index;
  PlayClickSound();
}
