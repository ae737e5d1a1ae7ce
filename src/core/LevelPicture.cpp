#include "core/LevelPicture.h"

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

std::shared_ptr<engine::Sprite> LevelPicture::GetSprite() const {
  if (sprite) return sprite;
  if (auto kept = loaded.lock()) return kept;
  if (asset.empty()) return nullptr;
  // Only the header is read here: the pixels are decoded when the picture is played or drawn.
  auto texture = engine::ImageCodec::LoadFileDeferred(engine::Files::AssetPath(asset).string());
  if (!texture) {
    engine::Log::Error("LevelPicture: could not read " + asset);
    return nullptr;
  }
  auto made = engine::Sprite::Create(std::move(texture), glm::vec2(0.0f, 0.0f));
  loaded = made;
  return made;
}
