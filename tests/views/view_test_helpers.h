#pragma once
// A hub in an interface scene with screens that record the lifecycle calls they receive, for
// tests of the view manager and of the screens that drive it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/HubCalls.h"
#include "builder/SceneBuilderManager.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/AnalyticsManager.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "progress/DailyBonusManager.h"
#include "progress/LevelManager.h"

namespace testviews {

// A screen that writes "Name.Call" into a shared journal for each lifecycle call.
class RecordingView : public AView {
 public:
  RecordingView(EView view, EViewType type, std::string name, std::vector<std::string>& journal)
      : view(view), type(type), name(std::move(name)), journal(journal) {}

  EView View() const override { return view; }
  EViewType Type() const override { return type; }
  void OnViewLoad() override { Note("Load"); }
  void OnViewUnLoad() override {
    Note("UnLoad");
    AView::OnViewUnLoad();
  }
  void OnViewReady() override {
    Note("Ready");
    AView::OnViewReady();
  }
  void OnViewRemove() override { Note("Remove"); }

  bool Shown() const { return gameObject()->ActiveInHierarchy(); }
  bool TakesInput() const { return _canvasGroup->blocksRaycasts; }
  const std::string& Name() const { return name; }

 private:
  void Note(const char* call) { journal.push_back(name + "." + call); }
  EView view;
  EViewType type;
  std::string name;
  std::vector<std::string>& journal;
};

struct ScreenSpec {
  EView view;
  EViewType type;
  const char* name;
};

// The interface scene: a hub (every manager, default settings) and one recording screen per
// entry of `screens` under a view canvas. Frames are 0.1 s, so a slide takes 8 frames.
class ViewHubTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.1f;

  void TearDown() override {
    world.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  void BuildHub(const std::vector<ScreenSpec>& screens, std::uint32_t seed = 1) {
    engine::Random::Seed(seed);
    engine::Scene& scene = world->CreateScene("Interface");
    engine::GameObject* canvas = scene.Root().CreateChild("ViewCanvas");
    canvas->SetActive(false);  // no screen wakes before the hub starts
    engine::GameObject* hub = scene.Root().CreateChild("GameManager");
    hub->SetActive(false);
    ViewManager* views = hub->AddComponent<ViewManager>();
    for (const ScreenSpec& spec : screens) {
      engine::GameObject* object = canvas->CreateChild(spec.name);
      auto* screen = object->AddComponent<RecordingView>(spec.view, spec.type, spec.name, journal);
      screen->_canvasGroup = object->AddComponent<engine::CanvasGroup>();
      views->_viewReference.push_back(screen);
      byName.push_back(screen);
    }
    GameManager* game = app::AddManagers(*hub);
    engine::ScopedLogEcho quietLog;
    game->StartOver(*canvas);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(kFrame);
  }
  void Slide() { Frames(8); }

  RecordingView* Screen(const std::string& name) const {
    for (RecordingView* screen : byName)
      if (screen->Name() == name) return screen;
    ADD_FAILURE() << "no screen " << name;
    return nullptr;
  }
  std::vector<std::string> HistoryNames() const {
    std::vector<std::string> names;
    for (AView* screen : GameManager::view->History()) names.push_back(static_cast<RecordingView*>(screen)->Name());
    return names;
  }
  std::vector<std::string> ShownNames() const {
    std::vector<std::string> names;
    for (RecordingView* screen : byName)
      if (screen->Shown()) names.push_back(screen->Name());
    return names;
  }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::vector<std::string> journal;
  std::vector<RecordingView*> byName;
};

}  // namespace testviews
