/*
 * Registers a builder callback that owns its settings and one shared UiKit, so every load of the
 * scene reuses the same kit and settings.
 */
#include "app/BuilderScene.h"

#include <memory>

#include "app/layouts/UiKit.h"
#include "builder/SceneBuilderUI.h"
#include "engine/scene/World.h"

namespace app {

void RegisterBuilderScene(engine::World& world, BuilderSceneSettings settings) {
  world.RegisterScene(SceneBuilderUI::kSceneName,
                      [settings = std::move(settings), kit = std::make_shared<UiKit>()](engine::Scene& scene) {
                        BuildBuilderScene(scene, *kit, settings);
                      });
}

}  // namespace app
