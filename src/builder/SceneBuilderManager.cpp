#include "builder/SceneBuilderManager.h"

void SceneBuilderManager::Initialize() {}
