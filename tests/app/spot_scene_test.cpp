// The "Spot" scene as the game loads it: the real pair catalogue, sprites and layout, played
// through the pointer.
#include <gtest/gtest.h>

#include <memory>

#include "app/Catalogues.h"
#include "app/SpotScene.h"
#include "core/DataManager.h"
#include "core/hub_fixture.h"
#include "engine/app/Harness.h"
#include "engine/io/Files.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/SpotSceneReferences.h"

namespace {

class SpotSceneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  // Loads "Spot" for `level` on a screen of the given size.
  void Load(int level, int width = 1920, int height = 1080) {
    harness.reset();  // one application at a time
    engine::Files::Delete(DataManager::SaveFilePath());
    harness = std::make_unique<engine::Harness>(width, height, 0.1f);
    ASSERT_TRUE(harness->IsReady());
    testhub::BuildHub(harness->world());
    GameManager::level->CurrentLevel = level;
    pairs = app::LoadPicturePairs();
    ASSERT_GT(pairs.size(), static_cast<std::size_t>(level));
    app::RegisterSpotScene(harness->world(), {.pairs = pairs});
    harness->world().LoadSceneAdditive("Spot");
    harness->Frames(3);
    engine::Scene* scene = harness->world().GetScene("Spot");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->Root().Find("References"), nullptr);
    EXPECT_NE(scene->Root().Find("References")->GetComponent<SpotSceneReferences>(), nullptr);
    board = scene->Root().GetComponentInChildren<DifferenceImages>();
    ASSERT_NE(board, nullptr);
  }

  // The screen point over the centre of an edit box of picture 2.
  glm::vec2 EditCentre(const app::PicturePair::Edit& edit) const {
    const auto corners = board->_image2->rectTransform().WorldCorners();
    const float sx = (corners[2].x - corners[0].x) / board->_image2->texture->Width();
    const float sy = (corners[2].y - corners[0].y) / board->_image2->texture->Height();
    return {corners[0].x + (edit.x + edit.w * 0.5f) * sx, corners[0].y + (edit.y + edit.h * 0.5f) * sy};
  }

  std::unique_ptr<engine::Harness> harness;
  std::vector<app::PicturePair> pairs;
  DifferenceImages* board = nullptr;
};

TEST_F(SpotSceneTest, LevelPairIsShownWithOneSegmentPerDifference) {
  Load(2);
  ASSERT_TRUE(board->_image1->texture && board->_image2->texture);
  EXPECT_EQ(board->_image1->texture->Width(), pairs[2].width);
  EXPECT_EQ(board->_image2->texture->Height(), pairs[2].height);
  EXPECT_EQ(board->_progressBarImages.size(), pairs[2].edits.size());
  EXPECT_EQ(board->_heartImages.size(), 3u);
  EXPECT_TRUE(board->Differentiator()->HasMap());
}

// Markers never catch the finger: the same spot tapped again reaches the picture (a miss now).
// The last edit found ends the level: taps after it do nothing.
TEST_F(SpotSceneTest, EveryEditIsFoundAndTheSameSpotAgainIsAMissUntilTheLevelEnds) {
  Load(0);
  const auto& edits = pairs[0].edits;
  ASSERT_GE(edits.size(), 2u);
  harness->Tap(EditCentre(edits[0]));
  harness->Tap(EditCentre(edits[0]));
  EXPECT_EQ(board->currentLives, 2);
  for (std::size_t i = 1; i < edits.size(); ++i) harness->Tap(EditCentre(edits[i]));
  EXPECT_EQ(board->currentProgres, static_cast<int>(edits.size()));
  EXPECT_TRUE(board->levelFinished);
  const std::size_t markers = board->_circleParent->ChildCount();
  harness->Tap(EditCentre(edits[0]));
  EXPECT_EQ(board->currentLives, 2);
  EXPECT_EQ(board->_circleParent->ChildCount(), markers);
}

// From 4:3 to 21:9 both pictures and the top row stay whole on screen.
TEST_F(SpotSceneTest, LayoutFitsTheScreenFromTabletToLongPhone) {
  const glm::ivec2 screens[] = {{1440, 1080}, {1920, 1080}, {2520, 1080}};
  for (glm::ivec2 screen : screens) {
    Load(0, screen.x, screen.y);
    std::vector<const engine::RectTransform*> rects = {&board->_image1->rectTransform(),
                                                       &board->_image2->rectTransform()};
    for (engine::Image* heart : board->_heartImages) rects.push_back(&heart->rectTransform());
    for (engine::Image* segment : board->_progressBarImages) rects.push_back(&segment->rectTransform());
    for (const engine::RectTransform* rect : rects) {
      const auto corners = rect->WorldCorners();
      EXPECT_GE(corners[0].x, 0.0f) << screen.x << " " << rect->gameObject()->Name();
      EXPECT_GE(corners[0].y, 0.0f) << screen.x << " " << rect->gameObject()->Name();
      EXPECT_LE(corners[2].x, screen.x) << screen.x << " " << rect->gameObject()->Name();
      EXPECT_LE(corners[2].y, screen.y) << screen.x << " " << rect->gameObject()->Name();
    }
    // The hearts sit above the pictures.
    EXPECT_GT(board->_heartImages[0]->rectTransform().WorldCorners()[0].y,
              board->_image1->rectTransform().WorldCorners()[2].y);
  }
}

}  // namespace
