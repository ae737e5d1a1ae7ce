/*
 * Turns the chosen background index into its picture: an index outside the list is logged and
 * gives null, otherwise the matching entry supplies the sprite.
 */
#include "builder/SceneBuilderManager.h"

#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/log/Log.h"

void SceneBuilderManager::Initialize() {}

std::shared_ptr<engine::Sprite> SceneBuilderManager::GetCurrentSceneBackGround() const {
  if (BackgroundIndex < 0 || BackgroundIndex >= BackgroundCount()) {
    engine::Log::Error("SceneBuilderManager: there is no background " + std::to_string(BackgroundIndex));
    return nullptr;
  }
  return _bgSprites[static_cast<std::size_t>(BackgroundIndex)].GetSprite();
}
