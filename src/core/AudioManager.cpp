#include "core/AudioManager.h"

void AudioManager::Initialize() {}
