// Drawing of every shown canvas of a world, and the hit test that pointer routing uses.
#pragma once

#include <unordered_set>

#include <glm/vec2.hpp>

namespace engine {

class World;
class Renderer;
class GameObject;
class Graphic;

// Canvases in ascending sorting order, each depth first; effects behind their graphic.
void DrawCanvases(const World* world, Renderer& renderer);

// The topmost shown raycast target under a screen point, with the canvas groups' input
// state at it; null when none.
struct UiHit {
  Graphic* graphic = nullptr;
  bool interactable = true;
};
UiHit RaycastCanvases(const World* world, glm::vec2 screenSize, glm::vec2 point);

// Every object in a shown canvas of the world.
void CollectShownUiObjects(const World* world, std::unordered_set<const GameObject*>& out);

// False when a CanvasGroup above the object has interactable off.
bool GroupsAllowInteraction(const GameObject* object);

}  // namespace engine
