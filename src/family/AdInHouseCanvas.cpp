/*
 * Runs once at start, so a picture that reaches `adImage` later is not picked up here.
 */
#include "family/AdInHouseCanvas.h"

#include "core/GameManager.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "family/AdInHouse.h"

void AdInHouseCanvas::Start() {
  if (!myImage || !GameManager::Instance->inhouseAds) return;
  const auto& picture = GameManager::Instance->inhouseAds->adImage;
  if (picture) myImage->sprite = engine::Sprite::Create(picture, glm::vec2(0.5f, 0.5f));
}
