/*
 * Turns a path inside the assets folder into a texture, checking for the file first so that a
 * missing one is logged under its owner's name.
 */
#include "app/SceneParts.h"

#include "engine/gfx/ImageCodec.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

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

}  // namespace app
