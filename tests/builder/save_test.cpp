// Saving a scene from the editor: the picture of the background with its stickers and none of
// the controls, stored as the newest scene of folder 22, at most ten kept.
#include <gtest/gtest.h>

#include "builder/builder_fixture.h"
#include "engine/gfx/Texture.h"

namespace {

using buildertest::BuilderScene;

class SceneSave : public BuilderScene {
 protected:
  void SetUp() override {
    Open(0);
    harness->Frames(20);  // the drawer hint is over
  }

  // Taps save and lets the save and its flash end.
  void Save() {
    harness->Tap(At(ui->_saveButton));
    harness->Frames(6);
  }

  std::int32_t StoredCount() {
    std::int32_t count = -1;
    GameManager::download->GetImageCountFromDisk(kFolder, [&](std::int32_t n) { count = n; }, {});
    return count;
  }
  std::shared_ptr<engine::Texture> Stored(int n) {
    std::shared_ptr<engine::Texture> picture;
    GameManager::download->GetImageFromDisk(n, kFolder, [&](auto t) { picture = t; }, {});
    return picture;
  }

  static constexpr int kFolder = SceneBuilderUI::kSavedScenesFolder;
};

TEST_F(SceneSave, PictureHoldsBackgroundAndStickersWithoutControls) {
  TapSlot(0);
  SceneBuilderItem* selected = TapSlot(5);
  ASSERT_TRUE(selected->SideButtonsShown());
  GameManager::download->allFetechedSceneSaved = true;
  const auto before = harness->Screenshot();  // with every control drawn
  Save();

  const glm::vec3 bl = ui->_bottomLeftSceneBGRef->Rect().WorldPosition();
  const glm::vec3 tr = ui->_topRightSceneBGRef->Rect().WorldPosition();
  const auto saved = ui->screenShotTexture;
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Width(), static_cast<int>(tr.x - bl.x));
  EXPECT_EQ(saved->Height(), static_cast<int>(tr.y - bl.y));

  // The controls are back, and the stickers' side buttons stay hidden.
  EXPECT_TRUE(ui->_drawer->ActiveSelf());
  EXPECT_TRUE(ui->_saveButton->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->_backButton->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->_cameraButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(selected->SideButtonsShown());

  // Where a control was drawn, the picture shows what lies under it (most of its box differs).
  const int x0 = static_cast<int>(bl.x), y0 = static_cast<int>(bl.y);
  for (const engine::Behaviour* control :
       {static_cast<const engine::Behaviour*>(ui->_saveButton), static_cast<const engine::Behaviour*>(ui->_backButton),
        static_cast<const engine::Behaviour*>(selected->_confirmButton),
        static_cast<const engine::Behaviour*>(ui->_subcategoryItems[0].button)}) {
    SCOPED_TRACE(control->gameObject()->Name());
    const auto c = control->rectTransform().WorldCorners();
    int samples = 0, differing = 0;
    for (int y = static_cast<int>(c[0].y) + 2; y < static_cast<int>(c[2].y) - 2; y += 4)
      for (int x = static_cast<int>(c[0].x) + 2; x < static_cast<int>(c[2].x) - 2; x += 4) {
        ++samples;
        differing += saved->GetPixel(x - x0, y - y0) != before->GetPixel(x, y);
      }
    EXPECT_GT(differing, samples / 5) << differing << " of " << samples;
  }
  // Pixel for pixel, the picture is the scene with the controls hidden and the stickers in it.
  ui->EnableUIforScreenShot(false);
  const auto bare = harness->Screenshot();
  int differing = 0;
  for (int y = 0; y < saved->Height(); ++y)
    for (int x = 0; x < saved->Width(); ++x) differing += saved->GetPixel(x, y) != bare->GetPixel(x0 + x, y0 + y);
  EXPECT_EQ(differing, 0);
  const glm::ivec2 sticker = glm::ivec2(At(selected));
  EXPECT_EQ(saved->GetPixel(sticker.x - x0, sticker.y - y0), before->GetPixel(sticker.x, sticker.y));

  EXPECT_EQ(StoredCount(), 1);
  const auto stored = Stored(1);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Width(), saved->Width());
  EXPECT_EQ(stored->GetPixel(sticker.x - x0, sticker.y - y0), saved->GetPixel(sticker.x - x0, sticker.y - y0));
  EXPECT_FALSE(GameManager::download->allFetechedSceneSaved);
}

// With ten stored, the oldest goes first: the count stays ten and the capture is the newest.
TEST_F(SceneSave, EleventhSaveDeletesTheOldest) {
  for (int k = 1; k <= 10; ++k) {
    auto picture = engine::Texture::Create(4, 4);
    picture->Fill({static_cast<std::uint8_t>(k * 20), 0, 0, 255});
    GameManager::download->SaveCapturedTexture(picture, kFolder);
  }
  ASSERT_EQ(StoredCount(), 10);
  Save();
  EXPECT_EQ(StoredCount(), 10);
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const auto picture = Stored(n);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetPixel(0, 0).r, (n + 1) * 20);  // each moved down by one
  }
  const auto newest = Stored(10);
  ASSERT_TRUE(newest);
  EXPECT_EQ(newest->Width(), ui->screenShotTexture->Width());
  EXPECT_FALSE(Stored(11));
  // A twelfth save keeps ten as well.
  Save();
  EXPECT_EQ(StoredCount(), 10);
  EXPECT_EQ(Stored(1)->GetPixel(0, 0).r, 3 * 20);
}

}  // namespace
