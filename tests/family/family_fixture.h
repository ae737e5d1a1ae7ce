#pragma once
// A hub with the English texts loaded and two stand-in fonts (entry 1 for Russian), so a test
// can tell which labels were given the language's font.
#include <gtest/gtest.h>

#include <memory>

#include "core/hub_fixture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/ui/Text.h"

namespace testfamily {

class FamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(7);
    GameManager::local->fonts = {latin, cyrillic};
    GameManager::local->LoadLocalizedText("english.json");
  }

  engine::GameObject& Root() {
    if (!root) root = &hub.World().CreateScene("Family").Root();
    return *root;
  }
  void Frames(int count, float frame = 0.1f) {
    for (int i = 0; i < count; ++i) hub.World().Step(frame);
  }
  static engine::Text* AddText(engine::GameObject& parent, const char* name) {
    return parent.CreateChild(name)->AddComponent<engine::Text>();
  }

  testhub::ScopedHub hub;
  engine::GameObject* root = nullptr;
  std::shared_ptr<engine::Font> latin = std::make_shared<engine::Font>("latin.ttf");
  std::shared_ptr<engine::Font> cyrillic = std::make_shared<engine::Font>("cyrillic.ttf");
};

}  // namespace testfamily
