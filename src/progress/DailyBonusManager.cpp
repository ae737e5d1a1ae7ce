#include "progress/DailyBonusManager.h"

void DailyBonusManager::Initialize() {}
