#include "progress/LevelManager.h"

void LevelManager::Initialize() {}
