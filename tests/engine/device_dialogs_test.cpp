/*
 * Drives the dialogs drawn over the game by tapping their buttons in a real harness window. The
 * fixture lays a game button over the whole canvas, so the click count tells whether a tap got
 * past a dialog. Dialog buttons are found by their labels in the overlay's scenes, tapped at their
 * centre, and the answer then comes back through the callback given with the question. Frames have
 * to run between steps, since dialogs and taps are handled by the frame loop.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/app/Harness.h"
#include "engine/device/DesktopDeviceServices.h"
#include "engine/device/DialogOverlay.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.IsReady());
    GameObject& game = h.CreateCanvas("Game");
    GameObject* object = game.CreateChild("Play");  // a game button under the dialogs
    // Anchors from corner to corner with no extra size stretch the button over the canvas, so a
    // tap outside a dialog's panel would land on it.
    object->Rect().anchorMin = {0, 0};
    object->Rect().anchorMax = {1, 1};
    object->Rect().sizeDelta = {0, 0};
    object->AddComponent<Image>()->color = Color{0.2f, 0.8f, 0.3f, 1.0f};
    object->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
    overlay = std::make_unique<DialogOverlay>(h.world());
    h.Frames(1);
  }
  // The overlay was built on the harness's world, so it goes before the harness does.
  void TearDown() override { overlay.reset(); }

  // The centre of the dialog's button whose label is `label`; nothing when not shown.
  std::optional<glm::vec2> ButtonAt(const std::string& label) {
    for (Scene* scene : h.world().Scenes()) {
      // rfind at position 0 tests for a prefix, so scene names that continue after the overlay's
      // name count as well.
      if (scene->Name().rfind(DialogOverlay::kSceneName, 0) != 0) continue;
      for (Button* button : scene->Root().GetComponentsInChildren<Button>()) {
        Text* text = button->gameObject()->GetComponentInChildren<Text>();
        if (!text || text->text != label) continue;
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 50) and
        // (300, 150) give (200, 100).
        auto corners = button->gameObject()->Rect().WorldCorners();
        return glm::vec2((corners[0] + corners[2]) * 0.5f);
      }
    }
    return std::nullopt;
  }
  // Returns false without tapping when the button is not shown, so asserting on it also proves
  // that the dialog was there. The frame afterwards lets the tap take effect.
  bool Tap(const std::string& label) {
    auto at = ButtonAt(label);
    if (!at) return false;
    h.Tap(*at);
    h.Frames(1);
    return true;
  }
  // The labels come in the order of the button search, and tests that compare the whole list
  // depend on that order.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (Scene* scene : h.world().Scenes())
      if (scene->Name().rfind(DialogOverlay::kSceneName, 0) == 0)
        for (Button* b : scene->Root().GetComponentsInChildren<Button>())
          labels.push_back(b->gameObject()->GetComponentInChildren<Text>()->text);
    return labels;
  }

  Harness h{1920, 1080};
  std::unique_ptr<DialogOverlay> overlay;
  int gameClicks = 0;
};

}  // namespace

TEST_F(DialogTest, PermissionDialogAnswersAndKeepsTheGameFromTaps) {
  // Both questions write to one list, which shows the order of the answers as well as their
  // values.
  std::vector<PermissionState> answers;
  overlay->AskPermission("Allow Puzzle Box to take pictures with the camera?",
                         [&](PermissionState s) { answers.push_back(s); });
  overlay->AskPermission("Allow Puzzle Box to open your pictures?", [&](PermissionState s) { answers.push_back(s); });
  h.Frames(1);
  // The picture is for looking at; no check compares it.
  h.SaveScreenshot((Files::DataFolder() / "permission-dialog.png").string());
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Allow", "Deny", "Deny and don't ask again"}));
  // Two questions were asked but one dialog is on screen, so the other is counted as waiting.
  EXPECT_EQ(overlay->Waiting(), 1u);

  h.Tap({40, 40});  // on the game's button, outside the panel: the backdrop takes it
  h.Frames(1);
  EXPECT_EQ(gameClicks, 0);

  ASSERT_TRUE(Tap("Allow"));
  EXPECT_EQ(answers, std::vector<PermissionState>{PermissionState::Granted});
  ASSERT_TRUE(Tap("Deny and don't ask again"));  // the second question followed
  EXPECT_EQ(answers, (std::vector<PermissionState>{PermissionState::Granted, PermissionState::DeniedForGood}));
  EXPECT_FALSE(overlay->IsShowing());
  EXPECT_TRUE(Labels().empty());

  h.Tap({40, 40});
  h.Frames(1);
  EXPECT_EQ(gameClicks, 1) << "the game gets its taps back";
}

TEST_F(DialogTest, DesktopServicesAskThroughTheOverlayAndTheSettingsPageResets) {
  // An answer kept from an earlier run could settle the request without a dialog, so the file goes
  // first.
  Files::Delete(DesktopDeviceServices::kPermissionsFile);
  DesktopDeviceServices desktop;
  // From here on the desktop services put their questions and their settings page on this overlay.
  overlay->Install(desktop);
  std::optional<PermissionState> answer;
  desktop.RequestPermission(kCameraPermission, [&](PermissionState s) { answer = s; });
  h.Frames(1);
  ASSERT_TRUE(Tap("Deny and don't ask again"));
  EXPECT_EQ(answer, PermissionState::DeniedForGood);
  EXPECT_EQ(desktop.KeptAnswers().at(kCameraPermission), "denied_for_good");

  desktop.OpenAppSettings();
  h.Frames(1);
  ASSERT_TRUE(Tap("Forget permission answers"));
  EXPECT_TRUE(desktop.KeptAnswers().empty());
  // Otherwise the file could carry answers into later tests.
  Files::Delete(DesktopDeviceServices::kPermissionsFile);
}

TEST_F(DialogTest, ChooserPagesThroughThePictures) {
  std::vector<std::string> files;
  for (int i = 1; i <= 8; ++i) files.push_back("/home/child/Pictures/p" + std::to_string(i) + ".png");
  // The outer optional tells whether the callback ran at all, the inner one whether a file was
  // chosen or the dialog cancelled.
  std::optional<std::optional<std::string>> chosen;
  overlay->ChooseFile(files, [&](std::optional<std::string> p) { chosen = p; });
  h.Frames(1);
  EXPECT_EQ(Labels().size(), DialogOverlay::kChooserPageSize + 2u);  // a page, More, Cancel
  ASSERT_TRUE(Tap("More pictures"));
  // The first page took six of the eight pictures, so p7 and p8 remain, and the last page has no
  // button for more.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"p7.png", "p8.png", "Cancel"}));
  ASSERT_TRUE(Tap("p8.png"));
  ASSERT_TRUE(chosen);
  // The buttons show just the file name, but the callback gets the full path.
  EXPECT_EQ(*chosen, files[7]);

  chosen.reset();
  // An empty list still opens the chooser, and Cancel then reports the null path.
  overlay->ChooseFile({}, [&](std::optional<std::string> p) { chosen = p; });
  h.Frames(1);
  ASSERT_TRUE(Tap("Cancel"));
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::nullopt);
}

TEST_F(DialogTest, NoticeGoesAwayByItselfAndNeverBlocksPlay) {
  overlay->ShowNotice("Copied", 0.5f);
  // Two frames are far less than the notice's 0.5 s, so it must still be showing.
  h.Frames(2);
  EXPECT_TRUE(overlay->IsShowing());
  h.SaveScreenshot((Files::DataFolder() / "notice.png").string());
  // The same spot that a permission dialog's backdrop covers; under a notice the tap reaches the
  // game button.
  h.Tap({40, 40});
  h.Frames(1);
  EXPECT_EQ(gameClicks, 1);
  h.Frames(40);  // 0.66 s of frame time
  EXPECT_FALSE(overlay->IsShowing());
}
