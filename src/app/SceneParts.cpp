#include "app/SceneParts.h"

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

namespace app {

std::shared_ptr<engine::Texture> LoadAssetTexture(const std::string& relative, const std::string& owner) {
  if (relative.empty()) return nullptr;
  const std::string path = engine::Files::AssetPath(relative).string();
  if (!engine::Files::Exists(path)) {
    engine::Log::Error(owner + ": missing asset " + relative);
    return nullptr;
  }
  return engine::ImageCodec::LoadFile(path);
}

std::shared_ptr<engine::Sprite> LoadAssetSprite(const std::string& relative, const std::string& owner) {
  auto texture = LoadAssetTexture(relative, owner);
  return texture ? engine::Sprite::Create(texture) : nullptr;
}

engine::GameObject* PlaceAnchored(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size) {
  engine::GameObject* o = parent.CreateChild(name);
  o->Rect().anchorMin = o->Rect().anchorMax = anchor;
  o->Rect().anchoredPosition = position;
  o->Rect().sizeDelta = size;
  return o;
}

}  // namespace app
