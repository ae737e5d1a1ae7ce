// Every label of the menu, the start-up screens and the pop-ups, in all ten languages on the
// screens we lay out for: each text (its outline included) stays inside its own place and its
// tag (the ribbon, button or card it sits on), and no two texts of a screen overlap. With
// PB_SCREENSHOT_DIR set, each screen is saved there per language and screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/InterfaceScene.h"
#include "app/Settings.h"
#include "content/DownloadManager.h"
#include "core/AView.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LanguageFiles.h"
#include "core/LocalizationManager.h"
#include "core/ViewManager.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "jigsaw/UnlockView.h"
#include "ui_walk.h"

namespace {

// An empty box starts inside out, at 1e9 for its low corner and -1e9 for its high one, so the
// first Add sets both: after adding (3, 4) alone, min and max are both (3, 4). Left empty, it
// overlaps nothing.
struct Box {
  glm::vec2 min{1e9f}, max{-1e9f};
  void Add(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  // The slack forgives rounding of up to a pixel on each side: on a 1920-wide screen a text ending
  // at 1920.8 passes and one ending at 1921.5 fails.
  bool Inside(const Box& outer, float slack = 1.0f) const {
    return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack && max.x <= outer.max.x + slack &&
           max.y <= outer.max.y + slack;
  }
  // Strict comparisons, so boxes that only touch do not overlap: 0 to 100 and 100 to 200 are
  // neighbours.
  bool Overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
};

// Sends all four corners through the transform, because once a rectangle is turned any of them may
// be the outermost. The result is upright, so for a tilted label it is larger than the label
// itself and the checks are stricter.
Box ScreenBox(const engine::RectTransform& rect, const engine::Rect& local) {
  Box box;
  for (glm::vec2 corner :
       {local.min, local.Max(), glm::vec2(local.min.x, local.Max().y), glm::vec2(local.Max().x, local.min.y)})
    box.Add(rect.LocalPointToScreenPoint(corner));
  return box;
}

struct Shown {
  EView view;
  const char* name;
};
// The menu, the start-up screens and the pop-ups with words on them.
constexpr Shown kScreens[] = {
    {SPLASH, "splash"},
    {LANDING, "landing"},
    {WELCOME, "welcome"},
    {LANGUAGE, "language"},
    {MODE, "mode_menu"},
    {SETTINGS, "settings"},
    {RATE, "rate"},
    {DAILY_REWARD, "daily_reward"},
    {UNLOCK, "unlock"},
    {NEXT_PUZZLE, "next_puzzle"},
    {PERMISSION, "permission"},
    {DELETE, "delete"},
};

// Checks the shown labels under `root`; returns how many were checked.
int CheckLabels(engine::GameObject* root, const std::string& where, glm::vec2 screenSize) {
  Box screen;
  screen.Add({0.0f, 0.0f});
  screen.Add(screenSize);
  struct Placed {
    engine::Text* text;
    Box drawn;
  };
  std::vector<Placed> placed;
  testui::ForEachShown(root, [&](engine::GameObject* object) {
    auto* text = object->GetComponent<engine::Text>();
    // Leaves only this object; the walk goes on. Hidden and empty texts are therefore neither
    // checked nor counted.
    if (!text || !text->IsActiveAndEnabled() || text->text.empty()) return;
    const engine::RectTransform& rect = object->Rect();
    // What the letters cover and the place reserved for them are both local to the same transform,
    // so they can be compared once converted to the screen.
    const Box drawn = ScreenBox(rect, text->DrawnRect());
    const Box own = ScreenBox(rect, rect.LocalRect());
    EXPECT_TRUE(drawn.Inside(screen)) << where << ": \"" << text->text << "\" leaves the screen";
    EXPECT_TRUE(drawn.Inside(own)) << where << ": \"" << text->text << "\" leaves its place (" << object->Name() << ")";
    // Only the direct parent counts as the tag; an object without a parent skips this check.
    if (engine::GameObject* tag = object->Parent()) {
      const Box tagBox = ScreenBox(tag->Rect(), tag->Rect().LocalRect());
      EXPECT_TRUE(drawn.Inside(tagBox)) << where << ": \"" << text->text << "\" leaves its tag " << tag->Name();
    }
    // Kept even when a check above failed, since overlaps can only be judged once the walk has
    // gathered the whole screen.
    placed.push_back({text, drawn});
  });
  // Starting b after a meets each pair once and never compares a text with itself: four labels
  // make six comparisons.
  for (std::size_t a = 0; a < placed.size(); ++a)
    for (std::size_t b = a + 1; b < placed.size(); ++b)
      EXPECT_FALSE(placed[a].drawn.Overlaps(placed[b].drawn))
          << where << ": \"" << placed[a].text->text << "\" overlaps \"" << placed[b].text->text << "\" ("
          << placed[a].drawn.min.x << "," << placed[a].drawn.min.y << " " << placed[a].drawn.max.x << ","
          << placed[a].drawn.max.y << " / " << placed[b].drawn.min.x << "," << placed[b].drawn.min.y << " "
          << placed[b].drawn.max.x << "," << placed[b].drawn.max.y << ")";
  // A screen without labels passes everything above, so the caller needs the count to notice it.
  return static_cast<int>(placed.size());
}

TEST(LabelLayoutTest, EveryLabelFitsItsTagInEveryLanguageAndScreenShape) {
  const char* dir = std::getenv("PB_SCREENSHOT_DIR");
  for (const testui::ScreenSize size : testui::kLayoutSizes) {
    SCOPED_TRACE(size.name);
    // Removed before the interface is built, so that each screen shape starts without progress
    // saved by an earlier run.
    engine::Files::Delete(DataManager::SaveFilePath());
    engine::ScriptedDeviceServices device;
    // Declared outside the inner block, so the device services outlive the harness and the
    // interface that run on them.
    engine::ScopedDeviceServices useDevice{device};
    {
      engine::Harness harness(size.width, size.height, 0.1f);
      engine::ScopedLogEcho quietLog;
      app::Interface ui(harness.world(), app::Settings::Load(), {size.width, size.height});
      harness.Frames(2);
      GameManager::data->gameData.showWelcome = false;
      GameManager::data->gameData.dailyBonusTime = "";
      GameManager::download->dailyRewardTexture = engine::Texture::Create(600, 420);
      // The languages are the enum's values 0 to 9; a language added after them is not covered
      // until this bound grows.
      for (int language = 0; language < 10; ++language) {
        const auto lang = static_cast<LanguageFiles>(language);
        const std::string langName(GetLanguageName(lang));
        // The chosen language and the loaded texts change together, before any screen opens, so a
        // screen finds the same language in both.
        GameManager::data->gameData.language = lang;
        GameManager::local->LoadLocalizedText(GetLanguageFileName(lang));
        for (const Shown& shown : kScreens) {
          // Set before LoadView, so the view already has it when it is shown.
          if (shown.view == UNLOCK) GameManager::view->GetView<UnlockView>(UNLOCK)->IsHintPanel = true;
          GameManager::view->LoadView(shown.view);
          AView* screen = GameManager::view->GetView(shown.view);
          ASSERT_NE(screen, nullptr) << shown.name;
          // A full screen's 0.8 s slide, a pop-up's 0.3 s entry.
          harness.Frames(screen->Type() == FULL ? 9 : 4);
          const std::string where = std::string(shown.name) + " " + langName + " " + size.name;
          const int labels = CheckLabels(screen->gameObject(), where, {size.width, size.height});
          // These two screens may have no text at all; labels they do show are still checked
          // above.
          if (shown.view != SPLASH && shown.view != LANGUAGE) {
            EXPECT_GT(labels, 0) << where;
          }
          // Pictures are limited to three languages, while the checks above run in all ten.
          if (dir && (lang == english || lang == russian || lang == vietnamese)) {
            EXPECT_TRUE(harness.SaveScreenshot(std::string(dir) + "/" + shown.name + "_" + langName + "_" + size.name +
                                               ".png"));
          }
          // Takes the pop-up down before the next screen opens. The CurrentView test keeps the
          // call from removing some other view if this one is no longer on top.
          if (screen->Type() == POPUP && GameManager::view->CurrentView() == screen)
            GameManager::view->RemovePopUpView(false);
          harness.Frames(1);
        }
      }
    }
    // Comes after the inner block, when the interface is gone, so a save written while it ran or
    // closed is removed too.
    engine::Files::Delete(DataManager::SaveFilePath());
  }
}

}  // namespace
