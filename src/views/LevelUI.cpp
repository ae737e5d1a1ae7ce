/*
 * Keeps one grid button's picture, its small copy and its icon in step. A changed picture throws
 * the old copy away and falls back to the placeholder; the grid stores a new copy in the thumbnail
 * field and then calls for it to be shown.
 */
#include "views/LevelUI.h"

#include <utility>

#include "core/EMode.h"
#include "core/GameManager.h"
#include "core/LocalizedLabels.h"
#include "core/ViewManager.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "progress/LevelManager.h"
#include "views/DeleteView.h"

void LevelUI::Awake() {
  if (_deleteButton) _deleteButton->onClick.AddListener([this] { Delete_Clicked(); });
}

void LevelUI::OnEnable() {
  if (_deleteButton) {
    const EMode mode = GameManager::level->CurrentMode;
    _deleteButton->gameObject()->SetActive(mode == PHOTOS || mode == BUILDER);
  }
  index = gameObject()->SiblingIndex();
}

void LevelUI::CheckEnableLockIcon() {
  if (_lockIcon) _lockIcon->gameObject()->SetActive(isLocked);
}

bool LevelUI::SetPicture(std::shared_ptr<engine::Texture> level) {
  // The same picture also keeps its failed mark, so an unreadable one is not tried again on each
  // refresh.
  if (level == picture) return false;
  picture = std::move(level);
  thumbnail.reset();
  thumbnailFailed = false;
  ShowPlaceholder();
  return true;
}

void LevelUI::ClearPicture() {
  SetPicture(nullptr);
  if (_icon) _icon->texture.reset();
}

void LevelUI::ShowPlaceholder() {
  if (!_icon) return;
  _icon->texture.reset();
  // Only the tint changes; the icon's alpha is carried over, here and when the thumbnail is shown.
  _icon->color = {_placeholderColor.r, _placeholderColor.g, _placeholderColor.b, _icon->color.a};
}

void LevelUI::ShowThumbnail() {
  if (!_icon || !thumbnail) return;
  _icon->texture = thumbnail;
  _icon->color = {1.0f, 1.0f, 1.0f, _icon->color.a};
}

bool LevelUI::ThumbnailShown() const { return _icon && thumbnail && _icon->texture == thumbnail; }

void LevelUI::Delete_Clicked() {
  GameManager::view->LoadView(DELETE);
  if (auto* deleteView = GameManager::view->GetView<DeleteView>(DELETE)) deleteView->LevelToDelete = index;
  PlayClickSound();
}
