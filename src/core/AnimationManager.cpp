#include "core/AnimationManager.h"

void AnimationManager::Initialize() {}
