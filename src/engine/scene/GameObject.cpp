/*
 * Maintains the tree of objects, where each parent owns its children through unique_ptr and the
 * parent, world and scene pointers are plain back references. Changes to visibility or position in
 * the tree end in RefreshSubtree, which lets every behaviour below work out its own hooks.
 * Destruction has two stages: TearDown marks the subtree and runs the hooks, and detaching the
 * object from its parent then releases the memory.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name(std::move(name)) {}

// Covers objects freed without Destroy. TearDown marks the whole subtree, so the children's
// destructors, which run afterwards, don't repeat the hooks.
GameObject::~GameObject() {
  if (!tornDown) Lifecycle::TearDown(*this);
}

GameObject* GameObject::CreateChild(std::string childName) {
  auto child = std::make_unique<GameObject>(std::move(childName));
  GameObject* raw = child.get();
  raw->parent = this;
  raw->world = world;
  raw->scene = scene;
  children.push_back(std::move(child));
  return raw;
}

bool GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (!newParent) {
    Log::Error("SetParent of \"" + name + "\" refused: an object needs a parent");
    return false;
  }
  if (!parent) {
    Log::Error("SetParent of \"" + name + "\" refused: it is a root");
    return false;
  }
  // Moving an object into its own subtree would make it own itself through its descendants, cut
  // off from the root.
  if (newParent == this || newParent->IsChildOf(this)) {
    Log::Error("SetParent of \"" + name + "\" refused: the new parent is inside it");
    return false;
  }
  // Read before detaching, while the old parent still determines the position.
  const glm::vec3 worldPosition = rect.WorldPosition();
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent = newParent;
  newParent->children.push_back(std::move(self));
  SetWorldAndScene(newParent->world, newParent->scene);
  if (keepWorldPosition) rect.SetWorldPosition(worldPosition);
  // Comes last because ActiveInHierarchy reads the new parent chain and scene. Behaviours whose
  // visibility is unchanged get no hook.
  RefreshSubtree();
  return true;
}

GameObject* GameObject::Child(std::size_t index) const {
  return index < children.size() ? children[index].get() : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    const GameObject* at = this;
    std::size_t begin = 0;
    // For "a/b" the parts are [0,1) and [2,3); begin then becomes 4, past the size of 3, and the
    // loop ends. Each step takes the first child of that name and doesn't go back to try a later
    // sibling with the same name.
    while (at && begin <= nameOrPath.size()) {
      std::size_t end = nameOrPath.find('/', begin);
      if (end == std::string_view::npos) end = nameOrPath.size();
      const std::string_view part = nameOrPath.substr(begin, end - begin);
      const GameObject* next = nullptr;
      for (const auto& child : at->children) {
        if (child->name == part) {
          next = child.get();
          break;
        }
      }
      at = next;
      begin = end + 1;
    }
    return const_cast<GameObject*>(at);
  }
  for (const auto& child : children) {
    if (child->name == nameOrPath) return child.get();
    if (GameObject* found = child->Find(nameOrPath)) return found;
  }
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent; p; p = p->parent) {
    if (p == ancestor) return true;
  }
  return false;
}

int GameObject::SiblingIndex() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& siblings = parent->children;
  const int from = SiblingIndex();
  // With four siblings, -5 becomes 0 and 99 becomes 3.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  auto self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The target is the final index, counted after the removal: moving A from 0 to 2 in A B C D
  // leaves B C D, then gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// One inactive or still building ancestor hides everything below it. An object without a scene
// depends on these flags alone.
bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* at = this; at; at = at->parent) {
    if (!at->activeSelf || at->building) return false;
  }
  return !scene || World::IsSceneShowing(*scene);
}

void GameObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  RefreshSubtree();
}

bool GameObject::IsBeingDestroyed() const {
  for (const GameObject* at = this; at; at = at->parent) {
    if (at->destroyRequested || at->tornDown) return true;
  }
  return false;
}

Behaviour* GameObject::Component(std::size_t index) const {
  return index < components.size() ? components[index].get() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
  Behaviour* raw = component.get();
  raw->owner = this;
  components.push_back(std::move(component));
  // The component is still stored, so the pointer AddComponent returns stays valid, but without
  // Refresh it gets no Awake or OnEnable.
  if (tornDown) {
    Log::Error("AddComponent on \"" + name + "\" while it is being destroyed");
    return;
  }
  raw->Refresh();
}

void GameObject::SetWorldAndScene(World* newWorld, Scene* newScene) {
  world = newWorld;
  scene = newScene;
  for (auto& child : children) child->SetWorldAndScene(newWorld, newScene);
}

void GameObject::CollectBehaviours(std::vector<Behaviour*>& out) const {
  for (const auto& component : components) out.push_back(component.get());
  for (const auto& child : children) child->CollectBehaviours(out);
}

// Behaviours are collected before any hook runs, because a hook may add children or components and
// so change the vectors being walked. Those added meanwhile are refreshed by Attach.
void GameObject::RefreshSubtree() {
  std::vector<Behaviour*> behaviours;
  CollectBehaviours(behaviours);
  for (Behaviour* b : behaviours) b->Refresh();
}

// Ownership passes to the caller; dropping the result deletes the object with its subtree.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  if (!parent) return nullptr;
  auto& siblings = parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent = nullptr;
  return self;
}

void Lifecycle::TearDown(GameObject& root) {
  std::vector<GameObject*> objects{&root};
  // Walks by index because push_back extends the list during the loop and may reallocate it.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    for (auto& child : objects[i]->children) objects.push_back(child.get());
  }
  // The whole subtree is marked before the first hook, so any hook already sees IsBeingDestroyed
  // as true and Attach starts nothing new.
  for (GameObject* o : objects) o->tornDown = true;
  std::vector<Behaviour*> behaviours;
  root.CollectBehaviours(behaviours);
  for (Behaviour* b : behaviours) TearDown(*b);
}

void Destroy(GameObject* object) {
  if (!object || object->destroyRequested || object->tornDown) return;
  if (!object->parent) {
    Log::Error("Destroy of \"" + object->name + "\" refused: it is a root (unload its scene instead)");
    return;
  }
  if (object->world) {
    object->destroyRequested = true;
    object->world->QueueDestroy(object);
    return;
  }
  Lifecycle::TearDown(*object);
  // The returned owner is discarded, which frees the object here; the caller's pointer is invalid
  // afterwards.
  object->DetachFromParent();
}

}  // namespace engine
