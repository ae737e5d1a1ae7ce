#pragma once
// A named object of a scene tree. It owns its ordered children and its behaviours, and always
// has a layout rectangle. Shown (ActiveInHierarchy) = its own active flag and every ancestor's.
// Sibling order decides drawing and input order: the last sibling is in front.
//
// Objects belong to the World of their root; an object made standalone (no World) runs Awake,
// OnEnable, OnDisable and OnDestroy but never Start, Update, timers or routines.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class Scene;
class World;

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }

  RectTransform& Rect() { return rect; }
  const RectTransform& Rect() const { return rect; }

  World* GetWorld() const { return world; }
  Scene* GetScene() const { return scene; }

  // [SECTION] Hierarchy
  GameObject* Parent() const { return parent; }
  GameObject* CreateChild(std::string childName);
  // Moves this object (with its subtree) under `newParent`, as its last child. With
  // keepWorldPosition the pivot stays where it is on screen. A root, or a move under itself
  // or its own descendant, is refused with an error.
  bool SetParent(GameObject* newParent, bool keepWorldPosition = false);
  std::size_t ChildCount() const { return children.size(); }
  GameObject* Child(std::size_t index) const;
  // A descendant by name (depth first, hidden ones too), or by a path "a/b/c" of direct
  // children. Null when there is none.
  GameObject* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const GameObject* ancestor) const;  // true for a descendant, not for itself

  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the valid range
  void SetAsLastSibling();          // to the front
  void SetAsFirstSibling();         // to the back

  // [SECTION] Active state
  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  void SetActive(bool value);
  // True from the request to destroy it (or an ancestor) until it is gone.
  bool IsBeingDestroyed() const;

  // [SECTION] Behaviours
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>, "components derive from engine::Behaviour");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components) {
      if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
  }

  // Self first, then descendants depth first; hidden objects only when includeHidden.
  template <typename T>
  T* GetComponentInChildren(bool includeHidden = false) const {
    if (!includeHidden && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
      if (T* found = child->GetComponentInChildren<T>(includeHidden)) return found;
    }
    return nullptr;
  }

  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeHidden);
    return found;
  }

  // Self first, then ancestors.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  std::size_t ComponentCount() const { return components.size(); }
  Behaviour* Component(std::size_t index) const;

 private:
  friend class World;
  friend class Scene;
  friend class Behaviour;
  friend struct Lifecycle;
  friend class Prefab;
  friend void Destroy(GameObject*);
  friend void Destroy(Behaviour*);

  template <typename T>
  void CollectInChildren(std::vector<T*>& found, bool includeHidden) const {
    if (!includeHidden && !ActiveInHierarchy()) return;
    for (T* typed : GetComponents<T>()) found.push_back(typed);
    for (const auto& child : children) child->CollectInChildren(found, includeHidden);
  }

  void Attach(std::unique_ptr<Behaviour> component);
  void SetWorldAndScene(World* newWorld, Scene* newScene);
  // Every behaviour of the subtree, depth first, own ones first.
  void CollectBehaviours(std::vector<Behaviour*>& out) const;
  void RefreshSubtree();
  std::unique_ptr<GameObject> DetachFromParent();

  std::string name;
  GameObject* parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> children;
  std::vector<std::unique_ptr<Behaviour>> components;
  RectTransform rect{this};
  World* world = nullptr;
  Scene* scene = nullptr;
  bool activeSelf = true;
  bool destroyRequested = false;
  bool tornDown = false;
  bool building = false;  // a template copy under construction: not shown yet
};

// Destroys the object with its subtree at the end of the frame in which it was asked (at once
// for standalone objects). Scene roots are unloaded with World::UnloadScene instead.
void Destroy(GameObject* object);

}  // namespace engine
