// The spot-the-difference board played through the pointer on the headless engine: a board of
// two pictures, hearts, a progress bar and the real detector, tapped at screen points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/hub_fixture.h"
#include "engine/app/Harness.h"
#include "engine/io/Files.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "spotdiff/DifferenceImages.h"
#include "spotdiff/Differentiator.h"
#include "spotdiff/Touch.h"

namespace {

using engine::GameObject;
using engine::RawImage;

// The sides are half-open: a square covers columns x … x+side−1 and rows y … y+side−1. {385, 140,
// 15} thus ends on column 399, the last one of a 400-pixel picture.
struct Square {
  int x, y, side;  // picture pixels, from the bottom-left
};

// With the defaults one picture pixel takes one layout unit; a test that needs another scale sets
// picture and element apart. The tests name just the fields they change, and designated
// initializers must keep the order of declaration. The squares have to lie inside the picture.
struct BoardSetup {
  glm::ivec2 picture{400, 300};
  glm::vec2 element{400, 300};  // layout size of each picture element
  std::vector<Square> differences;
  int segments = 3;
};

// A grey picture and a copy of it with red squares.
DifferenceImages::TextureHolder MakePair(const BoardSetup& setup) {
  auto first = engine::Texture::Create(setup.picture.x, setup.picture.y);
  first->Fill({128, 128, 128, 255});
  // The red squares go into the clone alone; the grey original is what the detector compares them
  // with.
  auto second = first->Clone();
  for (const Square& s : setup.differences)
    for (int y = s.y; y < s.y + s.side; ++y)
      for (int x = s.x; x < s.x + s.side; ++x) second->SetPixel(x, y, {220, 30, 30, 255});
  return {first, second};
}

class SpotBoardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The world closes before the save file is deleted, so that a save made while closing would
    // not stay behind for the next test.
    harness.reset();
    engine::Files::Delete(DataManager::SaveFilePath());
  }

  void Build(const BoardSetup& setup) {
    engine::Files::Delete(DataManager::SaveFilePath());
    harness = std::make_unique<engine::Harness>(1920, 1080, 0.1f);
    ASSERT_TRUE(harness->IsReady());
    testhub::BuildHub(harness->world());
    GameObject& root = harness->CreateCanvas("Spot", 5);
    GameObject* boardObject = root.CreateChild("Board");
    boardObject->SetActive(false);  // shown once its references are set, as the scene loads
    detector = boardObject->AddComponent<Differentiator>();
    board = boardObject->AddComponent<DifferenceImages>();
    board->_differentiator = detector;
    detector->differenceImages = board;
    board->_TextureHolder = {MakePair(setup)};

    const float gap = 60.0f;
    for (int i = 0; i < 2; ++i) {
      GameObject* picture = boardObject->CreateChild(i == 0 ? "Picture1" : "Picture2");
      picture->Rect().anchorMin = picture->Rect().anchorMax = {0.0f, 0.0f};
      picture->Rect().sizeDelta = setup.element;
      picture->Rect().anchoredPosition = {100.0f + i * (setup.element.x + gap) + setup.element.x / 2,
                                          100.0f + setup.element.y / 2};
      auto* image = picture->AddComponent<RawImage>();
      auto* touch = picture->AddComponent<Touch>();
      touch->rawImage = image;
      touch->_differenceImages = board;
      (i == 0 ? board->_image1 : board->_image2) = image;
    }
    board->_circleParent = boardObject->CreateChild("Circles");
    board->_circleCorrect = Marker("Found");
    board->_circleWrong = Marker("Miss");

    red = engine::Sprite::Create(engine::Texture::Create(4, 4));
    black = engine::Sprite::Create(engine::Texture::Create(4, 4));
    fill = engine::Sprite::Create(engine::Texture::Create(4, 4));
    empty = engine::Sprite::Create(engine::Texture::Create(4, 4));
    board->_redHeart = red;
    board->_blackHeart = black;
    board->_fillBar = fill;
    board->_barBackground = empty;
    for (int i = 0; i < 3; ++i)
      board->_heartImages.push_back(boardObject->CreateChild("Heart")->AddComponent<engine::Image>());
    for (int i = 0; i < setup.segments; ++i)
      board->_progressBarImages.push_back(boardObject->CreateChild("Segment")->AddComponent<engine::Image>());

    boardObject->SetActive(true);
    harness->Frames(1);  // the detector compares before its first frame
  }

  // The name tells found circles from misses in Circles(). The image takes no raycasts, otherwise
  // a circle would lie over the picture and catch the next tap on the same spot.
  static engine::Prefab Marker(const std::string& name) {
    return engine::Prefab(name, [](GameObject& o) {
      o.Rect().sizeDelta = {40.0f, 40.0f};
      o.AddComponent<engine::Image>()->raycastTarget = false;
    });
  }

  // The screen point over picture pixel (px, py) of a picture element (fractions allowed).
  glm::vec2 ScreenAt(RawImage* picture, float px, float py) const {
    const auto corners = picture->rectTransform().WorldCorners();
    const glm::vec2 size{corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    return {corners[0].x + px / picture->texture->Width() * size.x,
            corners[0].y + py / picture->texture->Height() * size.y};
  }
  glm::vec2 Corner(RawImage* picture) const { return glm::vec2(picture->rectTransform().WorldCorners()[0]); }

  // Keeps the spawn order. Every marked tap adds two circles, so the first miss is at 0 and 1 and
  // the second at 2 and 3, picture 1 before picture 2.
  std::vector<GameObject*> Circles(const std::string& name) const {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < board->_circleParent->ChildCount(); ++i)
      if (board->_circleParent->Child(i)->Name() == name) out.push_back(board->_circleParent->Child(i));
    return out;
  }
  static int Showing(const std::vector<engine::Image*>& row, const std::shared_ptr<engine::Sprite>& sprite) {
    int n = 0;
    // Compares pointers, and the result counts as 0 or 1.
    for (engine::Image* image : row) n += image->sprite == sprite;
    return n;
  }
  glm::vec2 Position(GameObject* o) const { return glm::vec2(o->Rect().WorldPosition()); }

  std::unique_ptr<engine::Harness> harness;
  Differentiator* detector = nullptr;
  DifferenceImages* board = nullptr;
  std::shared_ptr<engine::Sprite> red, black, fill, empty;
};

TEST_F(SpotBoardTest, ShownBoardPaintsFullLivesAndEmptyBar) {
  Build({.differences = {{100, 100, 20}}});
  EXPECT_EQ(board->_image1->texture, board->_TextureHolder[0].first);
  EXPECT_EQ(board->_image2->texture, board->_TextureHolder[0].second);
  EXPECT_TRUE(detector->HasMap());
  EXPECT_EQ(Showing(board->_heartImages, red), 3);
  EXPECT_EQ(Showing(board->_progressBarImages, empty), 3);
}

// One tap more than there are lives: the fourth leaves the count at 0 instead of going below it,
// yet still draws its two circles, eight in all.
TEST_F(SpotBoardTest, FourWrongTapsEmptyTheHeartsAndStillDrawMisses) {
  Build({.differences = {{300, 200, 20}}});
  // At row 60 these columns are all far from the square, which starts at column 300 and row 200.
  const float xs[] = {40, 100, 160, 220};
  const int livesAfter[] = {2, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    harness->Tap(ScreenAt(board->_image1, xs[i], 60));
    EXPECT_EQ(board->currentLives, livesAfter[i]) << "tap " << i;
    EXPECT_EQ(Showing(board->_heartImages, red), livesAfter[i]) << "tap " << i;
    EXPECT_EQ(Showing(board->_heartImages, black), 3 - livesAfter[i]) << "tap " << i;
    EXPECT_EQ(Circles("Miss").size(), 2u * (i + 1)) << "tap " << i;
  }
  EXPECT_TRUE(Circles("Found").empty());
  EXPECT_EQ(board->currentProgres, 0);
}

TEST_F(SpotBoardTest, FindsBeyondTheBarStillDrawCirclesAndKeepItFull) {
  // A fourth difference stays unfound: the level goes on.
  Build({.differences = {{40, 40, 20}, {200, 150, 20}, {320, 240, 20}, {40, 240, 20}}, .segments = 2});
  for (const Square& s : {Square{40, 40, 20}, Square{200, 150, 20}, Square{320, 240, 20}})
    harness->Tap(ScreenAt(board->_image1, s.x + 10.0f, s.y + 10.0f));
  EXPECT_EQ(detector->circle.size(), 3u);
  EXPECT_EQ(Circles("Found").size(), 6u);
  EXPECT_EQ(board->currentProgres, 2);
  EXPECT_EQ(Showing(board->_progressBarImages, fill), 2);
  EXPECT_EQ(board->currentLives, 3);

  // A found region is gone from the map: the same spot again is a miss.
  harness->Tap(ScreenAt(board->_image1, 50, 50));
  EXPECT_EQ(board->currentLives, 2);
  EXPECT_EQ(Circles("Miss").size(), 2u);
}

// The element is as large as the picture, so an offset from the corner is also a picture
// coordinate.
TEST_F(SpotBoardTest, EdgeTapsMapToColumnZeroAndOnePastTheLast) {
  // A difference against the right border, found by a tap on the very edge (x = W).
  Build({.picture = {400, 300}, .differences = {{385, 140, 15}}});
  RawImage* picture = board->_image1;
  const glm::vec2 corner = Corner(picture);

  harness->Tap({corner.x, corner.y + 20.0f});  // left edge: x = 0, a miss
  ASSERT_EQ(Circles("Miss").size(), 2u);
  EXPECT_FLOAT_EQ(Position(Circles("Miss")[0]).x, corner.x);
  EXPECT_FLOAT_EQ(Position(Circles("Miss")[1]).x, Corner(board->_image2).x);

  // This offset gives x = 400, one past the last column 399. The tap still counts, and its circle
  // is drawn on the edge rather than pulled inward.
  harness->Tap({corner.x + 400.0f, corner.y + 20.0f});  // right edge, far from the difference
  ASSERT_EQ(Circles("Miss").size(), 4u);
  EXPECT_FLOAT_EQ(Position(Circles("Miss")[2]).x, corner.x + 400.0f);

  // Row 147 lies within the square's rows 140 … 154, so the column past the border is near enough
  // to find it.
  harness->Tap({corner.x + 400.0f, corner.y + 147.0f});  // right edge beside the difference
  EXPECT_EQ(board->currentProgres, 1);
  // The two misses before it took the lives from 3 to 1; the find costs none.
  EXPECT_EQ(board->currentLives, 1);
  ASSERT_EQ(detector->circle.size(), 1u);
  EXPECT_GT(detector->circle[0].centerX, 380);
}

TEST_F(SpotBoardTest, TapOnAnEmptyPictureDoesNothing) {
  Build({.differences = {{100, 100, 20}}});
  // Taken before the texture is dropped, because ScreenAt reads its size. The point is inside the
  // difference, so with a texture the tap would be a find.
  const glm::vec2 point = ScreenAt(board->_image1, 110, 110);
  board->_image1->texture.reset();
  harness->Tap(point);
  // Neither a find nor a miss: no circle is drawn and no life is lost.
  EXPECT_EQ(board->_circleParent->ChildCount(), 0u);
  EXPECT_EQ(board->currentLives, 3);
  EXPECT_EQ(board->currentProgres, 0);
}

// A 1024-pixel picture shown 512 units wide: taps and circles go through the same scale both
// ways, on whichever picture the finger lands, and every tap marks both pictures.
TEST_F(SpotBoardTest, CirclesLandWhereTheFingerWasOnBothPictures) {
  // Two picture pixels to one layout unit, so a mix-up of pixels and units puts a circle visibly
  // off.
  Build({.picture = {1024, 512}, .element = {512, 256}, .differences = {{600, 300, 40}}});
  struct Case {
    int picture;  // tapped picture, 1 or 2
    glm::vec2 pixel;
    bool find;
  } cases[] = {{1, {137.3f, 81.6f}, false}, {2, {901.2f, 455.9f}, false}, {2, {620, 320}, true}};
  for (const Case& c : cases) {
    RawImage* tapped = c.picture == 1 ? board->_image1 : board->_image2;
    RawImage* other = c.picture == 1 ? board->_image2 : board->_image1;
    // The new circles are the children at `before` and `before + 1`.
    const std::size_t before = board->_circleParent->ChildCount();
    const glm::vec2 point = ScreenAt(tapped, c.pixel.x, c.pixel.y);
    harness->Tap(point);
    ASSERT_EQ(board->_circleParent->ChildCount(), before + 2) << c.pixel.x;
    GameObject* first = board->_circleParent->Child(before);
    GameObject* second = board->_circleParent->Child(before + 1);
    EXPECT_EQ(first->Name(), c.find ? "Found" : "Miss");
    EXPECT_EQ(second->Name(), first->Name());
    // The circle of picture 1 is spawned first whichever picture was tapped, so the tapped one's
    // circle is the second when the tap was on picture 2.
    GameObject* onTapped = c.picture == 1 ? first : second;
    GameObject* onOther = c.picture == 1 ? second : first;
    // A miss is drawn within one picture pixel (half a unit) of the finger; a find at the
    // region's centre, inside the square.
    const float slack = c.find ? 20.0f : 0.5f;
    EXPECT_NEAR(Position(onTapped).x, point.x, slack);
    EXPECT_NEAR(Position(onTapped).y, point.y, slack);
    // Measured from the picture's own corner, which takes out the distance between the pictures;
    // the same offset must then hold on the other one.
    const glm::vec2 offset = Position(onTapped) - Corner(tapped);
    EXPECT_NEAR(Position(onOther).x - Corner(other).x, offset.x, 1e-3f);
    EXPECT_NEAR(Position(onOther).y - Corner(other).y, offset.y, 1e-3f);
  }
  // Two misses and one find, counted together over taps on both pictures.
  EXPECT_EQ(board->currentLives, 1);
  EXPECT_EQ(board->currentProgres, 1);
}

}  // namespace
