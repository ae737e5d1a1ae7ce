/*
 * Builds the screens that surround a finished puzzle inside a test world and brings them to a
 * chosen level. StartGame hands Start a builder that creates the game screen, unlock pop-up,
 * next-puzzle picker and end screen on one canvas and wires their widgets by hand. It then
 * connects the view canvas and the puzzle generator to the managers. PlayLevel goes through those
 * managers, so StartGame has to come first.
 */
#pragma once
// The interface after a puzzle: the real game screen, coin unlock pop-up and next-puzzle
// picker on the view canvas, a stand-in level grid, and a puzzle generator whose parentPuzzle
// stands for the pieces of the finished puzzle. Frames are 0.1 s.
#include <memory>

#include "core/RefusalSign.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/GameView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/PuzzleGenerator_Runtime.h"
#include "jigsaw/UnlockView.h"
#include "views/screen_fixture.h"

namespace testrewards {

// Makes a new texture on each call, so a test can compare pointers to tell one picture from
// another.
inline std::shared_ptr<engine::Texture> Picture(int width = 8, int height = 6) {
  return engine::Texture::Create(width, height);
}

class RewardTest : public testscreens::ScreenTest {
 protected:
  void StartGame() {
    Start({{LEVEL, FULL, "Level"}}, [this](engine::GameObject& canvas, std::vector<AView*>& screens) {
      engine::GameObject* gameObject = canvas.CreateChild("Game");
      game = gameObject->AddComponent<GameView>();
      game->_restartButton = AddButton(*gameObject, "Replay");
      game->_nextButton = AddButton(*gameObject, "Next");
      game->_hintButton = AddButton(*gameObject, "Hint");
      game->_backButton = AddButton(*gameObject, "Back");
      game->_loading = gameObject->CreateChild("Loading");
      screens.push_back(game);

      engine::GameObject* unlockObject = canvas.CreateChild("Unlock");
      unlock = unlockObject->AddComponent<UnlockView>();
      unlock->_closeButton = AddButton(*unlockObject, "Close");
      unlock->_unlockButton = AddButton(*unlockObject, "Buy");
      unlock->_buyHintPanel = unlockObject->CreateChild("HintBody");
      unlock->_buyPuzzlePanel = unlockObject->CreateChild("PuzzleBody");
      unlock->_puzzlePicture = unlockObject->CreateChild("Picture")->AddComponent<engine::RawImage>();
      unlock->_coinText = AddText(*unlockObject, "Coins");
      // The sign sits on the coin text's own object, so its shake moves the rect whose
      // anchoredPosition the tests read.
      unlock->_coinRefusal = unlock->_coinText->gameObject()->AddComponent<RefusalSign>();
      unlock->_coinRefusal->_mark = unlock->_coinText->gameObject()->CreateChild("RefusalMark");
      unlock->_coinRefusal->_mark->SetActive(false);
      unlock->_priceText = AddText(*unlockObject, "Price");
      unlock->_unlockText = AddText(*unlockObject, "UnlockLabel");
      // Two different prices let the price text alone tell the variants apart. The tests count
      // around them: 14 and 29 coins are one short, 30 is exact.
      unlock->_hintAmount = 15;
      unlock->_puzzleAmount = 30;
      screens.push_back(unlock);

      engine::GameObject* nextObject = canvas.CreateChild("NextPuzzle");
      next = nextObject->AddComponent<NextPuzzleView>();
      next->_playButton = AddButton(*nextObject, "Play");
      next->_nextButton = AddButton(*nextObject, "Forward");
      next->_previousButton = AddButton(*nextObject, "Backward");
      next->_closeButton = AddButton(*nextObject, "Close");
      next->_levelIcon = nextObject->CreateChild("Icon")->AddComponent<engine::RawImage>();
      next->_lock = nextObject->CreateChild("Lock")->AddComponent<engine::Image>();
      next->_nextPuzzleText = AddText(*nextObject, "Title");
      next->_playButtonText = AddText(*nextObject, "PlayLabel");
      screens.push_back(next);

      engine::GameObject* endObject = canvas.CreateChild("GameEnd");
      end = endObject->AddComponent<GameEndView>();
      end->_collectButton = AddButton(*endObject, "Collect");
      end->_coinText = AddText(*endObject, "Coins");
      // The end screen takes its positions as transforms, not coordinates, so each point needs a
      // child object of its own.
      auto place = [endObject](const char* name, glm::vec2 at) {
        engine::RectTransform* rect = &endObject->CreateChild(name)->Rect();
        rect->SetWorldPosition(at);
        return rect;
      };
      end->initialPosition = place("Box", {960, 400});
      end->finalPosition = place("Counter", {1700, 1000});
      end->_dinoPieceMidPos = place("DinoMid", {600, 800});
      end->_dinoPieceEndPos = place("DinoEnd", {300, 500});
      end->_dinoPiece = place("Dino", {0, 0});
      // The temporary string lives until the end of the full expression, so the c_str() pointer is
      // valid during the call to place but must not be kept after it.
      for (int i = 0; i < 5; ++i) end->coins.push_back(place(("Coin" + std::to_string(i)).c_str(), {0, 0}));
      screens.push_back(end);
    });
    viewCanvas = world->GetScene("Interface")->Root().Find("ViewCanvas")->GetComponent<engine::Canvas>();
    // The manager and the tests hold the same canvas, so a sortingOrder changed by the pop-up can
    // be read through viewCanvas.
    GameManager::Instance->_viewCanvas = viewCanvas;
    engine::GameObject* puzzle = world->GetScene("Interface")->Root().CreateChild("Puzzle");
    generator = puzzle->AddComponent<PuzzleGenerator_Runtime>();
    // The pieces hang on a child, so a test can hide them without switching off the generator's
    // own object.
    generator->parentPuzzle = puzzle->CreateChild("Pieces");
    GameManager::level->PuzzleGenerator = generator;
    Frames(1);
  }

  // The game screen playing `level` of the current mode.
  void PlayLevel(int level) {
    GameManager::level->LoadLevel(level, engine::Sprite::Create(Picture(), glm::vec2{0.0f, 0.0f}));
    // The journal is cleared only after the slide, so entries made while the level opens do not
    // mix with those of the test.
    Slide();
    journal.clear();
  }

  // Uses the state in the whole hierarchy: a widget under an inactive parent counts as hidden.
  // Null counts as hidden too, so an EXPECT_FALSE also passes for a widget that was not assigned.
  static bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }
  static bool Shown(const engine::Behaviour* part) { return part && part->gameObject()->ActiveInHierarchy(); }
  bool PuzzleShown() const { return generator->parentPuzzle->ActiveInHierarchy(); }
  AView* Current() const { return GameManager::view->CurrentView(); }

  // Null until StartGame has run. The game objects own these components, so the fixture does not
  // delete them.
  GameView* game = nullptr;
  UnlockView* unlock = nullptr;
  NextPuzzleView* next = nullptr;
  GameEndView* end = nullptr;
  PuzzleGenerator_Runtime* generator = nullptr;
  engine::Canvas* viewCanvas = nullptr;
};

}  // namespace testrewards
