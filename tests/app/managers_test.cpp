// The one list of managers: a hub built with it starts without a complaint, with every
// accessor set, and a manager a fixture put there first (with its scene data) is kept.
#include <gtest/gtest.h>

#include "app/HubCalls.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/ViewManager.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

TEST(ManagersTest, AHubOfTheListStartsCleanlyAndKeepsWhatWasThere) {
  engine::Files::Delete(DataManager::SaveFilePath());
  {
    engine::World world;
    engine::GameObject* hub = world.CreateScene("Interface").Root().CreateChild("GameManager");
    hub->SetActive(false);
    auto* views = hub->AddComponent<ViewManager>();
    GameManager* game = app::AddManagers(*hub);
    EXPECT_EQ(app::AddManagers(*hub), game) << "a second call adds nothing";
    EXPECT_EQ(hub->GetComponents<ViewManager>().size(), 1u);
    EXPECT_EQ(hub->GetComponents<GameManager>().size(), 1u);

    engine::LogCapture log;
    hub->SetActive(true);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(GameManager::Instance.get(), game);
    EXPECT_EQ(GameManager::view.get(), views);
    EXPECT_EQ(game->managers.size(), 11u);
    for (IManager* manager : game->managers) EXPECT_NE(manager, nullptr);
    EXPECT_TRUE(GameManager::data && GameManager::aud && GameManager::level && GameManager::download &&
                GameManager::local && GameManager::anim && GameManager::daily && GameManager::builder &&
                GameManager::analytics);
  }
  engine::Files::Delete(DataManager::SaveFilePath());
}

}  // namespace
