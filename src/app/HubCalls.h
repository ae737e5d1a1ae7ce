#pragma once
// The game's calls for the hub (see HubCalls in core/GameManager.h): every manager of the game
// in start-up order, and the promotion's start and canvas. The application and the test
// harness give them to GameManager::calls before the first hub starts.
#include "core/GameManager.h"

namespace app {

HubCalls GameHubCalls();

// Adds to `hub` (a hidden object) every manager it does not carry yet, in the same start-up
// order, and the hub itself last; returns the hub. The interface (AddHub) and every test
// fixture build their hub with it, so the list above is the only one. The managers come with
// their default scene data: set it (GetComponent) before the object is shown, which starts
// the game.
GameManager* AddManagers(engine::GameObject& hub);

}  // namespace app
