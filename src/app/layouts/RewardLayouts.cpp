/*
 * Builds the three pop-ups that follow a puzzle: the reward box, the coin unlock and the
 * next-puzzle picker. Each builder stretches a root over the canvas, adds the view to it, lets the
 * kit make the dimmed card with its entry animation, and stores pointers to the card's parts in
 * the view's fields. Nothing here reacts to taps or fills in texts; that is left to the views.
 * Parts are created from back to front, because later siblings are drawn over earlier ones.
 */
#include "app/layouts/RewardLayouts.h"

#include "app/layouts/Palette.h"

#include <string>

#include "app/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "jigsaw/GameEndView.h"
#include "jigsaw/NextPuzzleView.h"
#include "jigsaw/UnlockView.h"

namespace app {
namespace {

// Used for either unlock price when the settings do not give one.
constexpr int kFallbackPrice = 20;

// The coin counter: a coin on its pill with the number beside it.
engine::Text* CoinCounter(engine::GameObject& parent, UiKit& kit, glm::vec2 at, engine::RectTransform** coinIcon) {
  // The pill is stretched to exactly 320 by 110. The coin covers -165 to -65 from its centre and
  // the number's box -60 to 140, so the two never overlap.
  engine::Image* pill = kit.Picture(parent, "CoinCounter", "coin_counter", at, {320.0f, 110.0f});
  pill->preserveAspect = false;
  engine::Image* coin = kit.Picture(*pill->gameObject(), "Coin", "coin", {-115.0f, 0.0f}, {100.0f, 100.0f});
  // The coin's rectangle is wanted only where something refers to it; callers without that need
  // pass null.
  if (coinIcon) *coinIcon = &coin->gameObject()->Rect();
  return kit.Label(*pill->gameObject(), "Count", {40.0f, 2.0f}, {200.0f, 90.0f}, 56, kInk);
}

}  // namespace

// Builds the reward pop-up. The view gets the box as `initialPosition` and the counter's own coin
// as `finalPosition`, so both points follow the card when it is scaled.
GameEndView* BuildGameEnd(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "GameEnd");
  auto* view = root->AddComponent<GameEndView>();
  const glm::vec2 size{1200.0f, 860.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  engine::RectTransform* counterCoin = nullptr;
  view->_coinText = CoinCounter(*card, kit, {330.0f, 330.0f}, &counterCoin);
  view->finalPosition = counterCoin;

  // Where the piece flies: up and out to the left, then down beside the box.
  view->_dinoPieceMidPos = &UiKit::Place(*card, "DinoMid", {-420.0f, 300.0f}, {10.0f, 10.0f})->Rect();
  // The two Dino points are empty objects that serve only as positions. They are children of the
  // card like the piece itself, so all three share one coordinate system.
  view->_dinoPieceEndPos = &UiKit::Place(*card, "DinoEnd", {-380.0f, -60.0f}, {10.0f, 10.0f})->Rect();
  // Coins and piece start hidden behind the box, so they are drawn before it.
  view->_dinoPiece =
      &kit.Picture(*card, "DinoPiece", "dino_piece", {0.0f, 20.0f}, {200.0f, 200.0f})->gameObject()->Rect();
  // All five coins start at the box's centre. At 100 units wide they are fully covered by the box,
  // which is 380.
  for (int i = 0; i < 5; ++i)
    view->coins.push_back(&kit.Picture(*card, "Coin" + std::to_string(i + 1), "coin", {0.0f, 20.0f}, {100.0f, 100.0f})
                               ->gameObject()
                               ->Rect());
  engine::Image* box = kit.Picture(*card, "Box", "box_closed", {0.0f, 20.0f}, {380.0f, 380.0f});
  view->initialPosition = &box->gameObject()->Rect();
  // The box starts on the closed picture, and the animator holds that same frame beside the
  // opening ones. The order of `openingFrames` is the order of the opening, ending with the open
  // box.
  auto* animator = box->gameObject()->AddComponent<BoxAnimator>();
  animator->image = box;
  animator->closedFrame = kit.Sprite("box_closed");
  animator->openingFrames = {kit.Sprite("box_opening_1"), kit.Sprite("box_opening_2"), kit.Sprite("box_open")};
  view->_boxAnimator = animator;

  // The collect button: no words needed, a big green tick under the box.
  view->_collectButton = kit.SpriteButton(*card, "Collect", "btn_check", {0.0f, -300.0f}, {220.0f, 220.0f});
  return view;
}

// One pop-up serves both purchases: the level's body and the hint's body are built in the same
// place and both are left active here, so the view has to choose between them through the two
// panel pointers.
UnlockView* BuildUnlock(engine::GameObject& canvas, UiKit& kit, const Settings& settings) {
  engine::GameObject* root = UiKit::Stretch(canvas, "Unlock");
  auto* view = root->AddComponent<UnlockView>();
  // Both prices are read once, while building; a setting changed later does not reach this view.
  view->_hintAmount = static_cast<std::int32_t>(settings.GetInt("hintUnlockPrice", kFallbackPrice));
  view->_puzzleAmount = static_cast<std::int32_t>(settings.GetInt("levelUnlockPrice", kFallbackPrice));
  const glm::vec2 size{1200.0f, 860.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  view->_closeButton = kit.CloseCross(*card, size);
  view->_coinText = CoinCounter(*card, kit, {-380.0f, 330.0f}, nullptr);
  // The text's parent is the counter's pill, so the mark belongs to the whole counter. The pill
  // ends 160 units right of its centre and the mark starts at 170, just beside it.
  view->_coinRefusal = kit.RefusalMark(*view->_coinText->gameObject()->Parent(), {230.0f, 0.0f}, 120.0f);

  // The level: its picture in a frame, with a lock.
  view->_buyPuzzlePanel = UiKit::Place(*card, "PuzzleBody", {0.0f, 60.0f}, {520.0f, 480.0f});
  kit.Picture(*view->_buyPuzzlePanel, "Frame", "level_frame", {0.0f, 0.0f}, {520.0f, 480.0f})->preserveAspect = false;
  view->_puzzlePicture =
      UiKit::Place(*view->_buyPuzzlePanel, "Picture", {0.0f, 0.0f}, {460.0f, 425.0f})->AddComponent<engine::RawImage>();
  // The picture fills its 460 by 425 area by cropping instead of distorting, which leaves the
  // frame's border visible round it.
  view->_puzzlePicture->cropToFill = true;
  kit.Picture(*view->_buyPuzzlePanel, "Lock", "lock", {190.0f, -170.0f}, {150.0f, 150.0f});
  // The hint: the hint button's picture, large.
  view->_buyHintPanel = UiKit::Place(*card, "HintBody", {0.0f, 60.0f}, {480.0f, 480.0f});
  kit.Picture(*view->_buyHintPanel, "Hint", "btn_hint_on", {0.0f, 0.0f}, {340.0f, 340.0f});
  kit.Picture(*view->_buyHintPanel, "Lock", "lock", {150.0f, -150.0f}, {150.0f, 150.0f});

  // Unlock: the word and the price with a coin.
  view->_unlockButton = kit.SpriteButton(*card, "Unlock", "btn_wide_green", {0.0f, -300.0f}, {620.0f, 160.0f});
  engine::GameObject& button = *view->_unlockButton->gameObject();
  // Left to right on the button: the word from -280 to 60, the price from 80 to 200, then the coin
  // centred at 240. A longer word shrinks inside its box instead of running into the price.
  view->_unlockText = kit.TagLabel(button, "Label", {-110.0f, 4.0f}, {340.0f, 120.0f}, 50);
  view->_priceText = kit.TagLabel(button, "Price", {140.0f, 4.0f}, {120.0f, 110.0f}, 56);
  kit.Picture(button, "Coin", "coin", {240.0f, 0.0f}, {90.0f, 90.0f});
  return view;
}

NextPuzzleView* BuildNextPuzzle(engine::GameObject& canvas, UiKit& kit) {
  engine::GameObject* root = UiKit::Stretch(canvas, "NextPuzzle");
  auto* view = root->AddComponent<NextPuzzleView>();
  const glm::vec2 size{1400.0f, 900.0f};
  engine::GameObject* card = kit.PopupCard(*root, size);
  // The ribbon's centre is 10 units below the card's top edge at 450, so it sticks out 85 units
  // above the card.
  engine::Image* ribbon = kit.Picture(*card, "Ribbon", "ribbon", {0.0f, 440.0f}, {760.0f, 190.0f});
  ribbon->preserveAspect = false;
  view->_nextPuzzleText = kit.TagLabel(*ribbon->gameObject(), "Title", {0.0f, 12.0f}, {640.0f, 110.0f}, 56);
  view->_closeButton = kit.CloseCross(*card, size);

  kit.Picture(*card, "Frame", "level_frame", {0.0f, 50.0f}, {560.0f, 520.0f})->preserveAspect = false;
  view->_levelIcon = UiKit::Place(*card, "Picture", {0.0f, 50.0f}, {500.0f, 460.0f})->AddComponent<engine::RawImage>();
  view->_levelIcon->cropToFill = true;  // a pair of the difference mode is wider than a level picture
  // Created after the picture so that it is drawn over it; the view keeps the pointer because only
  // some levels need a lock.
  view->_lock = kit.Picture(*card, "Lock", "lock", {0.0f, 50.0f}, {200.0f, 200.0f});
  view->_previousButton = kit.SpriteButton(*card, "Previous", "btn_arrow_left", {-480.0f, 50.0f}, {180.0f, 180.0f});
  view->_nextButton = kit.SpriteButton(*card, "Next", "btn_arrow_right", {480.0f, 50.0f}, {180.0f, 180.0f});

  view->_playButton = kit.SpriteButton(*card, "Play", "btn_wide_green", {0.0f, -320.0f}, {560.0f, 160.0f});
  view->_playButtonText = kit.TagLabel(*view->_playButton->gameObject(), "Label", {0.0f, 4.0f}, {500.0f, 120.0f}, 56);
  return view;
}

}  // namespace app
