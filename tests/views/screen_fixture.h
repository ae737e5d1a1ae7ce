#pragma once
// The interface scene with real screens: a hub, stand-in screens that record their lifecycle
// calls (for the screens a pop-up returns to), and the screens under test, which a test puts
// on the view canvas itself. Links go to scripted device services. Frames are 0.1 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/HubCalls.h"
#include "engine/device/DeviceServices.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "views/view_test_helpers.h"

namespace testscreens {

class ScreenTest : public ::testing::Test {
 protected:
  using AddScreens = std::function<void(engine::GameObject& canvas, std::vector<AView*>& screens)>;

  void SetUp() override { engine::Files::Delete(DataManager::SaveFilePath()); }
  void TearDown() override {
    world.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  // One start of the app. A world built before is closed first (its save is written).
  void Start(const std::vector<testviews::ScreenSpec>& standIns, const AddScreens& add) {
    world.reset();
    standInViews.clear();
    journal.clear();
    world = std::make_unique<engine::World>();
    engine::Random::Seed(1);
    engine::Scene& scene = world->CreateScene("Interface");
    engine::GameObject* canvas = scene.Root().CreateChild("ViewCanvas");
    canvas->AddComponent<engine::Canvas>();
    // Hidden while it is built, so every screen wakes with its scene data already set.
    canvas->SetActive(false);
    engine::GameObject* hub = scene.Root().CreateChild("GameManager");
    hub->SetActive(false);
    ViewManager* views = hub->AddComponent<ViewManager>();
    for (const testviews::ScreenSpec& spec : standIns) {
      engine::GameObject* object = canvas->CreateChild(spec.name);
      auto* screen = object->AddComponent<testviews::RecordingView>(spec.view, spec.type, spec.name, journal);
      screen->_canvasGroup = object->AddComponent<engine::CanvasGroup>();
      views->_viewReference.push_back(screen);
      standInViews.push_back(screen);
    }
    std::vector<AView*> real;
    add(*canvas, real);
    for (AView* screen : real) {
      screen->_canvasGroup = screen->gameObject()->AddComponent<engine::CanvasGroup>();
      views->_viewReference.push_back(screen);
    }
    GameManager* game = app::AddManagers(*hub);
    {
      engine::ScopedLogEcho quietLog;
      game->StartOver(*canvas);
    }
    GameManager::local->fonts = {latin, cyrillic};
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(0.1f);
  }
  void Slide() { Frames(8); }
  // Opens a full stand-in screen and lets it slide in.
  void OpenFull(EView view) {
    GameManager::view->LoadView(view);
    Slide();
    journal.clear();
  }
  GameData& Data() { return GameManager::data->gameData; }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  static engine::Button* AddButton(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* object = parent.CreateChild(name);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  }
  static engine::Text* AddText(engine::GameObject& parent, const std::string& name) {
    return parent.CreateChild(name)->AddComponent<engine::Text>();
  }

  std::unique_ptr<engine::World> world;
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  std::vector<testviews::RecordingView*> standInViews;
  std::vector<std::string> journal;
  std::shared_ptr<engine::Font> latin = std::make_shared<engine::Font>("latin.ttf");
  std::shared_ptr<engine::Font> cyrillic = std::make_shared<engine::Font>("cyrillic.ttf");
};

}  // namespace testscreens
