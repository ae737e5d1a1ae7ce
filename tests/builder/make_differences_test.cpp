// Making a spot-the-difference pair in the builder, with the pointer: a saved scene opens as a
// copy with its stickers, an unchanged copy is refused on the save button, a changed one is
// stored as a pair at the pair size, and a copy with too many changes keeps the largest.
#include <gtest/gtest.h>

#include <vector>

#include "builder/SceneDifferenceMaker.h"
#include "builder/SceneLayout.h"
#include "builder/StickerColours.h"
#include "builder/builder_fixture.h"
#include "core/RefusalSign.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "spotdiff/Differentiator.h"
#include "spotdiff/MadePairStore.h"
#include "spotdiff/PairMaker.h"

namespace {

using buildertest::BuilderScene;

int RegionsOfStoredPair(int number) {
  auto a = MadePairStore::LoadPicture(number, 0), b = MadePairStore::LoadPicture(number, 1);
  if (!a || !b) return -1;
  Differentiator d;
  d.SetImage1(Differentiator::Picture{a->Width(), a->Height(), a->Data()});
  d.SetImage2(Differentiator::Picture{b->Width(), b->Height(), b->Data()});
  d.CompareImage();
  return static_cast<int>(d.FindAllRegions().size());
}

class MakeDifferences : public BuilderScene {
 protected:
  void TearDown() override {
    engine::Files::Delete(MadePairStore::Folder());
    engine::Files::Delete(engine::Files::DataFolder() / "SceneLayouts");
    BuilderScene::TearDown();
  }

  // A scene on background 0 with stickers from the first `stickers` slots, saved with the
  // save button; returns where the stickers lay.
  std::vector<glm::vec2> SaveScene(int stickers) {
    Open(0);
    harness->Frames(20);  // the drawer hint is over
    std::vector<glm::vec2> placed;
    for (int i = 0; i < stickers; ++i) placed.push_back(At(TapSlot(i * 2)));
    harness->Tap(At(ui->_saveButton));
    harness->Frames(6);
    return placed;
  }

  // The builder again, on a copy of the newest saved scene (as the chooser's spot sign opens it).
  void OpenCopy() {
    harness->world().UnloadScene(SceneBuilderUI::kSceneName);
    harness->Frames(2);
    GameManager::download->DownloadImagesOfSceneSaved(DownloadManager::kSceneSavedFolder);
    GameManager::builder->IsSavedBackGroundGame = true;
    GameManager::builder->IsDifferenceGame = true;
    GameManager::builder->SavedBGIndex = GameManager::download->texSceneSavedLength - 1;
    Load();
    harness->Frames(20);
    maker = ui->_differenceMaker;
    ASSERT_NE(maker, nullptr);
  }

  void SaveCopy() {
    harness->Tap(At(ui->_saveButton));
    harness->Frames(4);
  }

  SceneDifferenceMaker* maker = nullptr;
};

TEST_F(MakeDifferences, CopyRefusedUnchangedThenStoredAsAPairOnceAStickerMoved) {
  const std::vector<glm::vec2> saved = SaveScene(2);
  OpenCopy();
  // The stickers are back where they were, as stickers; no camera in this setup.
  ASSERT_EQ(ui->AllSceneItems.size(), 2u);
  for (std::size_t k = 0; k < saved.size(); ++k) {
    EXPECT_NEAR(At(ui->AllSceneItems[k]).x, saved[k].x, 1.0f);
    EXPECT_NEAR(At(ui->AllSceneItems[k]).y, saved[k].y, 1.0f);
  }
  EXPECT_EQ(maker->Originals().size(), 2u);
  EXPECT_FALSE(ui->_cameraButton->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->_saveButton->gameObject()->ActiveSelf());

  SaveCopy();
  EXPECT_TRUE(maker->_refusal->IsShowing());
  EXPECT_EQ(MadePairStore::Count(), 0);
  EXPECT_EQ(ui->AllSceneItems.size(), 2u);  // the copy is still there to change
  harness->Frames(15);                      // the sign ends

  harness->Drag(At(ui->AllSceneItems[0]), At(ui->AllSceneItems[0]) + glm::vec2(450.0f, -250.0f));
  harness->Frames(2);
  SaveCopy();
  EXPECT_FALSE(maker->_refusal->IsShowing());
  ASSERT_EQ(MadePairStore::Count(), 1);
  const auto first = MadePairStore::LoadPicture(1, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Width(), GameManager::download->pairPictureWidth);
  EXPECT_EQ(first->Height(), GameManager::download->pairPictureHeight);
  // The sticker left one place and came to another: two differences, both found on the pair.
  EXPECT_EQ(RegionsOfStoredPair(1), 2);
  EXPECT_TRUE(maker->_madeMark->ActiveSelf());
  harness->Frames(20);  // the tick, then back to the level grid
  EXPECT_EQ(harness->world().GetScene(SceneBuilderUI::kSceneName), nullptr);
}

TEST_F(MakeDifferences, TooManyChangesKeepTheLargest) {
  SaveScene(0);
  OpenCopy();
  ASSERT_TRUE(ui->AllSceneItems.empty());
  // Nine stickers spread over the background, far enough apart to be nine differences.
  for (int k = 0; k < 9; ++k) {
    SceneBuilderItem* sticker = TapSlot(k % 6);
    harness->Drag(At(sticker), {450.0f + 500.0f * (k % 3), 200.0f + 330.0f * (k / 3)});
    harness->Frames(2);
  }
  SaveCopy();
  ASSERT_EQ(MadePairStore::Count(), 1);
  EXPECT_EQ(maker->lastFound, 9);
  EXPECT_EQ(RegionsOfStoredPair(1), PairMaker::kMostDifferences);
}

TEST_F(MakeDifferences, RecolouredStickerKeepsItsColourInTheCopyAndIsADifference) {
  Open(0);
  harness->Frames(20);
  SceneBuilderItem* sticker = TapSlot(0);
  const auto own = sticker->SceneItemImage()->sprite;
  harness->Tap(At(sticker->_recolourButton));
  EXPECT_EQ(sticker->colourIndex, 1);
  EXPECT_NE(sticker->SceneItemImage()->sprite, own);
  harness->Tap(At(ui->_saveButton));
  harness->Frames(6);
  OpenCopy();
  ASSERT_EQ(ui->AllSceneItems.size(), 1u);
  SceneBuilderItem* copy = ui->AllSceneItems[0];
  EXPECT_EQ(copy->colourIndex, 1);
  SaveCopy();
  EXPECT_EQ(MadePairStore::Count(), 0);  // the same colour: no difference
  harness->Frames(15);
  harness->Press(At(copy));  // selected, its palette shows
  harness->Release(At(copy));
  harness->Frames(1);
  harness->Tap(At(copy->_recolourButton));
  harness->Tap(At(copy->_recolourButton));
  EXPECT_EQ(copy->colourIndex, 3);
  SaveCopy();
  ASSERT_EQ(MadePairStore::Count(), 1);
  EXPECT_EQ(RegionsOfStoredPair(1), 1);
}

TEST_F(MakeDifferences, TheOldestSceneTakesItsStickersWithIt) {
  Open(0);
  harness->Frames(20);
  const auto layouts = [] {
    return engine::Files::ListFolder(engine::Files::DataFolder() / SceneLayout::kFolderName).size();
  };
  for (int k = 0; k < SceneBuilderUI::kMostSavedScenes + 1; ++k) {
    TapSlot(k % 6);  // each scene differs from the one before
    harness->Tap(At(ui->_saveButton));
    harness->Frames(6);
  }
  EXPECT_EQ(layouts(), static_cast<std::size_t>(SceneBuilderUI::kMostSavedScenes));
  // The oldest kept scene (two stickers) still finds its own.
  GameManager::download->DownloadImagesOfSceneSaved(DownloadManager::kSceneSavedFolder);
  const auto oldest = SceneLayout::Load(*GameManager::download->texSceneSaved[0]);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->stickers.size(), 2u);
}

TEST(StickerColours, TurnsHuesKeepsGreysAndAlpha) {
  auto texture = engine::Texture::Create(3, 1);
  texture->SetPixel(0, 0, {220, 30, 30, 255});
  texture->SetPixel(1, 0, {128, 128, 128, 255});
  texture->SetPixel(2, 0, {30, 200, 40, 90});
  const auto sprite = engine::Sprite::Create(texture);
  EXPECT_EQ(StickerColours::Recoloured(sprite, 0), sprite);
  EXPECT_EQ(StickerColours::Recoloured(sprite, StickerColours::kCount), sprite);
  for (int index = 1; index < StickerColours::kCount; ++index) {
    SCOPED_TRACE(index);
    const auto turned = StickerColours::Recoloured(sprite, index)->texture();
    const engine::Color32 red = turned->GetPixel(0, 0), grey = turned->GetPixel(1, 0), green = turned->GetPixel(2, 0);
    EXPECT_LT(red.r, 160);  // no longer red
    for (std::uint8_t v : {grey.r, grey.g, grey.b}) EXPECT_NEAR(v, 128, 1);
    EXPECT_EQ(green.a, 90);
  }
}

}  // namespace
