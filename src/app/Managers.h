#pragma once
// The hub's managers, listed once: the interface (AddHub) and every test fixture add them with
// AddManagers, so a manager new to the game reaches every hub.
namespace engine {
class GameObject;
}  // namespace engine
class GameManager;

namespace app {

// Adds to `hub` (a hidden object) every manager it does not carry yet, in the hub's start-up
// order, and the hub itself last; returns the hub. The managers come with their default scene
// data: set it (GetComponent) before the object is shown, which starts the game.
GameManager* AddManagers(engine::GameObject& hub);

}  // namespace app
