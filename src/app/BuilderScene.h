#pragma once
// Registration of the scene builder's scene "SceneBuilder", which the scene chooser loads over
// the level grid and the editor's back button (or the camera's play) unloads.
#include "app/layouts/BuilderLayouts.h"

namespace engine {
class World;
}

namespace app {

// Registers "SceneBuilder" with the world (the settings are copied; the sprites of the layout are
// loaded on the first load and kept for later ones).
void RegisterBuilderScene(engine::World& world, BuilderSceneSettings settings);

}  // namespace app
