#pragma once
// A behaviour that writes every hook it receives into a shared journal, "name:Hook".
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
 public:
  Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}
  std::function<void()> onAwake, onStart, onUpdate, onEnable, onDisable;

 protected:
  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { journal.push_back(label + ":OnDestroy"); }

 private:
  void Note(const char* hook, const std::function<void()>& extra) {
    journal.push_back(label + ":" + hook);
    if (extra) extra();
  }
  Journal& journal;
  std::string label;
};

// A plain behaviour for timers and routines.
class Host : public engine::Behaviour {};

}  // namespace enginetest
