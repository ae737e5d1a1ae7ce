// The scene builder's editor: both setups, the drawer, the slots and the save, played through
// the pointer on the real layout. With PB_SCREENSHOT_DIR set, the layout test saves a picture of
// each screen shape with stickers placed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "builder/builder_fixture.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"

namespace {

using buildertest::BuilderScene;

struct ScreenShape {
  int width, height;
};

class BuilderLayout : public BuilderScene, public ::testing::WithParamInterface<ScreenShape> {};

// The background is 16:9, as large as fits and centred; its markers are on its corners; every
// control lies on screen, is large enough for a small finger and covers no other.
TEST_P(BuilderLayout, BackgroundFitsAndControlsStayOnScreen) {
  const ScreenShape shape = GetParam();
  Open(0, shape.width, shape.height);
  harness->Frames(20);  // the drawer hint is over
  const auto bl = ui->_bottomLeftSceneBGRef->Rect().WorldPosition();
  const auto tr = ui->_topRightSceneBGRef->Rect().WorldPosition();
  const auto corners = ui->_sceneBgImage->rectTransform().WorldCorners();
  EXPECT_NEAR(bl.x, corners[0].x, 0.01f);
  EXPECT_NEAR(bl.y, corners[0].y, 0.01f);
  EXPECT_NEAR(tr.x, corners[2].x, 0.01f);
  EXPECT_NEAR(tr.y, corners[2].y, 0.01f);
  EXPECT_NEAR((tr.x - bl.x) / (tr.y - bl.y), 16.0f / 9.0f, 0.01f);
  EXPECT_TRUE(std::abs(tr.x - bl.x - shape.width) < 1.0f || std::abs(tr.y - bl.y - shape.height) < 1.0f);
  EXPECT_NEAR((bl.x + tr.x) * 0.5f, shape.width * 0.5f, 1.0f);
  EXPECT_NEAR((bl.y + tr.y) * 0.5f, shape.height * 0.5f, 1.0f);

  const float unit = shape.height / 1080.0f;  // the canvas follows the screen height
  std::vector<const engine::Behaviour*> controls{ui->_backButton, ui->_cameraButton, ui->_saveButton, ui->_arrowButton};
  for (const auto& category : ui->_categoryItems) controls.push_back(category.button);
  for (const auto& slot : ui->_subcategoryItems) controls.push_back(slot.button);
  std::vector<std::array<glm::vec3, 4>> boxes;
  for (const engine::Behaviour* control : controls) {
    SCOPED_TRACE(control->gameObject()->Name());
    const auto c = control->rectTransform().WorldCorners();
    EXPECT_GE(c[0].x, 0.0f);
    EXPECT_GE(c[0].y, 0.0f);
    EXPECT_LE(c[2].x, shape.width);
    EXPECT_LE(c[2].y, shape.height);
    EXPECT_GE(std::min(c[2].x - c[0].x, c[2].y - c[0].y), 90.0f * unit - 0.5f);
    for (const auto& other : boxes)
      EXPECT_FALSE(c[0].x < other[2].x && other[0].x < c[2].x && c[0].y < other[2].y && other[0].y < c[2].y);
    boxes.push_back(c);
  }

  if (const char* dir = std::getenv("PB_SCREENSHOT_DIR")) {
    TapSlot(0);
    TapSlot(3);
    TapCategory(1);
    TapSlot(2);
    harness->SaveScreenshot(std::string(dir) + "/builder_" + std::to_string(shape.width) + "x" +
                            std::to_string(shape.height) + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuilderLayout,
                         ::testing::Values(ScreenShape{1920, 1080}, ScreenShape{1440, 1080}, ScreenShape{2520, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Background setup: category 0's stickers in the slots, the rest hidden; one button per category
// and none marked; the background, arrow and save shown; the camera not asked for.
TEST_F(BuilderScene, BackgroundSetupShowsTheFirstCategoryUnmarked) {
  Open(1);
  const SceneSprites& scene = ui->_sceneSprites[1];
  ASSERT_FALSE(scene.categorySprites.empty());
  const auto& stickers = scene.categorySprites[0].categoryItems;
  for (std::size_t i = 0; i < ui->_subcategoryItems.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::Image* image = ui->_subcategoryItems[i].image;
    EXPECT_EQ(image->gameObject()->ActiveInHierarchy(), i < stickers.size());
    if (i < stickers.size()) {
      EXPECT_EQ(image->sprite, stickers[i].GetSprite());
    }
  }
  for (std::size_t a = 0; a < ui->_categoryItems.size(); ++a) {
    SCOPED_TRACE(a);
    const engine::Button* button = ui->_categoryItems[a].button;
    EXPECT_EQ(button->gameObject()->ActiveSelf(), a < scene.categorySprites.size());
    EXPECT_EQ(button->rectTransform().localScale, glm::vec3(1.0f));
    if (a < scene.categorySprites.size()) {
      EXPECT_EQ(ui->_categoryItems[a].displayIcon->sprite, scene.categorySprites[a].categoryIcon.GetSprite());
    }
  }
  EXPECT_EQ(ui->_sceneBgImage->sprite, GameManager::builder->GetCurrentSceneBackGround());
  EXPECT_TRUE(ui->_arrowButton->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->_saveButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->_camera->gameObject()->ActiveInHierarchy());
  harness->Frames(20);
  EXPECT_FALSE(ui->_camera->gameObject()->ActiveInHierarchy());
}

TEST_F(BuilderScene, CategoryTapMarksItsButtonAndFillsTheSlots) {
  Open(0);
  harness->Frames(20);  // the drawer hint is over
  for (int category : {1, 0, 2}) {
    SCOPED_TRACE(category);
    TapCategory(category);
    EXPECT_EQ(ui->currentCategory, category);
    for (int a = 0; a < static_cast<int>(ui->_categoryItems.size()); ++a)
      EXPECT_EQ(ui->_categoryItems[a].button->rectTransform().localScale, glm::vec3(a == category ? 0.9f : 1.0f));
    const auto& stickers = ui->_sceneSprites[0].categorySprites[static_cast<std::size_t>(category)].categoryItems;
    for (std::size_t i = 0; i < ui->_subcategoryItems.size(); ++i) {
      const engine::Image* image = ui->_subcategoryItems[i].image;
      EXPECT_EQ(image->gameObject()->ActiveInHierarchy(), i < stickers.size());
      if (i < stickers.size()) {
        EXPECT_EQ(image->sprite, stickers[i].GetSprite());
      }
    }
  }
}

// The same slot twice makes two stickers of the same picture; the newest is the selected one.
TEST_F(BuilderScene, EverySlotTapMakesANewSelectedSticker) {
  Open(0);
  harness->Frames(20);
  SceneBuilderItem* first = TapSlot(2);
  SceneBuilderItem* second = TapSlot(2);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->SceneItemImage()->sprite, ui->_subcategoryItems[2].image->sprite);
  EXPECT_EQ(second->SceneItemImage()->sprite, first->SceneItemImage()->sprite);
  EXPECT_EQ(first->sceneBuilderUI, ui);
  EXPECT_EQ(first->gameObject()->Parent(), ui->_sceneBgImage->gameObject());
  EXPECT_FALSE(first->SideButtonsShown());
  EXPECT_TRUE(second->SideButtonsShown());
  EXPECT_TRUE(second->_itemRotate->gameObject()->ActiveSelf());
  EXPECT_TRUE(second->_itemScale->gameObject()->ActiveSelf());
}

// The hint: out to −120 after 0.5 s, back to 0 a second later, once per load.
TEST_F(BuilderScene, DrawerHintPlaysOncePerLoadInTheBackgroundSetup) {
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    if (load == 0) {
      Start();
      Load(1);
    } else {
      harness->world().UnloadScene(SceneBuilderUI::kSceneName);
      harness->Frames(2);
      Load(1);
    }
    const auto x = [&] { return ui->_drawer->Rect().LocalPosition().x; };
    EXPECT_FALSE(ui->drawerState);
    EXPECT_EQ(x(), 0.0f);
    harness->Frames(5);  // 0.5 s
    EXPECT_TRUE(ui->drawerState);
    EXPECT_EQ(ui->_arrowBtnImage->sprite, ui->_rightArrow);
    harness->Frames(4);  // 0.9 s: the slide of 0.35 s has ended
    EXPECT_NEAR(x(), SceneBuilderUI::kDrawerAsideX, 0.01f);
    harness->Frames(6);  // 1.5 s
    EXPECT_FALSE(ui->drawerState);
    EXPECT_EQ(ui->_arrowBtnImage->sprite, ui->_leftArrow);
    harness->Frames(30);
    EXPECT_FALSE(ui->drawerState);
    EXPECT_NEAR(x(), 0.0f, 0.01f);
  }
  // The arrow by hand slides it the same way.
  harness->Tap(At(ui->_arrowButton));
  harness->Frames(5);
  EXPECT_TRUE(ui->drawerState);
  EXPECT_NEAR(ui->_drawer->Rect().LocalPosition().x, SceneBuilderUI::kDrawerAsideX, 0.01f);
}

// Saved-scene setup: the saved picture as background, no slots whatever the category, no save,
// no arrow, no hint; the camera opens 0.8 s after the editor is shown, over the editor's
// controls; closed, it leaves back and camera, without save and arrow.
TEST_F(BuilderScene, SavedSceneSetupHidesSlotsAndOpensTheCameraAfterADelay) {
  OpenSaved(2, 3);
  ASSERT_TRUE(ui->bgTexture);
  EXPECT_EQ(ui->bgTexture, GameManager::download->texSceneSaved[2]);
  ASSERT_TRUE(ui->_sceneBgImage->sprite);
  EXPECT_EQ(ui->_sceneBgImage->sprite->texture(), ui->bgTexture);
  EXPECT_EQ(ui->_sceneBgImage->sprite->rect(), (engine::RectInt{0, 0, 32, 18}));
  EXPECT_EQ(ui->_sceneBgImage->sprite->pivot(), glm::vec2(0.5f));
  EXPECT_FALSE(ui->_arrowButton->gameObject()->ActiveSelf());
  EXPECT_FALSE(ui->_saveButton->gameObject()->ActiveSelf());
  harness->Frames(7);  // 0.7 s since the editor was shown
  EXPECT_FALSE(ui->_camera->gameObject()->ActiveInHierarchy());
  harness->Frames(1);
  EXPECT_TRUE(ui->_camera->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ui->_backButton->gameObject()->ActiveInHierarchy());
  for (int category = 0; category < static_cast<int>(ui->_categoryItems.size()); ++category) {
    ui->Categories_Clicked(category);
    for (const auto& slot : ui->_subcategoryItems) EXPECT_FALSE(slot.image->gameObject()->ActiveInHierarchy());
  }
  harness->Frames(20);
  EXPECT_FALSE(ui->drawerState);
  EXPECT_EQ(ui->_drawer->Rect().LocalPosition().x, 0.0f);

  harness->Tap(At(ui->_camera->_closeButton));
  harness->Frames(1);
  EXPECT_FALSE(ui->_camera->gameObject()->ActiveSelf());
  EXPECT_TRUE(ui->_backButton->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->_cameraButton->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ui->_saveButton->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ui->_arrowButton->gameObject()->ActiveInHierarchy());
}

TEST_F(BuilderScene, CameraButtonOpensTheCameraAndHidesStickerControls) {
  Open(0);
  harness->Frames(20);
  SceneBuilderItem* sticker = TapSlot(0);
  harness->Tap(At(ui->_cameraButton));
  EXPECT_TRUE(ui->_camera->gameObject()->ActiveInHierarchy());
  EXPECT_TRUE(ui->_camera->_captureButton->IsInteractable());
  EXPECT_FALSE(sticker->SideButtonsShown());
}

TEST_F(BuilderScene, BackUnloadsTheScene) {
  Open(0);
  harness->Tap(At(ui->_backButton));
  harness->Frames(2);
  EXPECT_EQ(harness->world().GetScene(SceneBuilderUI::kSceneName), nullptr);
}

}  // namespace
