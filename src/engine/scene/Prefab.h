#pragma once
// A template of objects (a sticker, a list entry, a tap marker): a function that builds one
// copy, set up once by app/ and handed to the game like any other editor-set reference.
// Instantiate builds the copy as the last child of `parent`; its behaviours hear Awake and
// OnEnable only after the builder has returned, so whatever the builder sets is in place.
#include <functional>
#include <string>

namespace engine {

class GameObject;

class Prefab {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

  explicit operator bool() const { return static_cast<bool>(builder); }
  const std::string& Name() const { return name; }

  // Null (with an error logged) for an empty template.
  GameObject* Instantiate(GameObject& parent) const;

 private:
  std::string name;
  Builder builder;
};

}  // namespace engine
