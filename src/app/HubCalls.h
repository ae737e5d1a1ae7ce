#pragma once
// The game's calls for the hub (see HubCalls in core/GameManager.h): every manager of the game
// in start-up order, and the promotion's start and canvas. The application and the test
// harness give them to GameManager::calls before the first hub starts.
#include "core/GameManager.h"

namespace app {

HubCalls GameHubCalls();

}  // namespace app
