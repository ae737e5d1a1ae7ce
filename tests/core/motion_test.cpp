// The shared UI motion: button tap, screen slide-in, coin and piece flights, pointing hand,
// breathing buttons, panel entry animations and the safe area, on the headless engine with
// frames of 1/100 s.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/AnimationManager.h"
#include "core/CustomAnimator.h"
#include "core/SafeArea.h"
#include "engine/app/Harness.h"
#include "engine/device/ScriptedDeviceServices.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"

namespace {

using Location = CustomAnimator::AnimationLocation;
using Type = CustomAnimator::AnimationType;

// Builds a headless 1920 by 1080 engine with one canvas that carries the AnimationManager. Tests
// hang elements under that canvas, start a motion and then step frames. Time moves only through
// those frames, so positions at a given moment are repeatable.
class MotionTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.01f;

  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on null root
    // or anim.
    ASSERT_TRUE(harness.IsReady());
    root = &harness.CreateCanvas("Interface");
    anim = root->AddComponent<AnimationManager>();
  }
  engine::GameObject* Element(const char* name, glm::vec2 at = {0.0f, 0.0f}) {
    engine::GameObject* element = root->CreateChild(name);
    element->Rect().anchoredPosition = at;
    return element;
  }
  // The added half rounds to the nearest frame. 0.09 / 0.01 in float can come out just under 9,
  // and the cast alone would cut it to 8 frames.
  void Seconds(float seconds) { harness.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // The size enters expected values below: the safe area is divided by 1920 and 1080, and a panel
  // element enters from 1080 + 100 below.
  engine::Harness harness{1920, 1080, kFrame};
  engine::GameObject* root = nullptr;
  AnimationManager* anim = nullptr;
};

// The squeeze is deepest half way, at 0.09 of 0.18 s. Starting at 1.2 shows that the tap returns
// to 1 and not to the scale it found.
TEST_F(MotionTest, TapSqueezesAndAlwaysEndsAtScaleOne) {
  for (float before : {1.0f, 1.2f}) {
    SCOPED_TRACE(before);
    engine::GameObject* button = Element("Button");
    button->Rect().localScale = glm::vec3(before);
    anim->PlayButtonTap(&button->Rect(), 0.88f, 0.18f);
    Seconds(0.09f);
    EXPECT_NEAR(button->Rect().localScale.x, 0.88f, 1e-3f);
    Seconds(0.09f);
    EXPECT_EQ(button->Rect().localScale, glm::vec3(1.0f));
  }
}

// The second tap starts while the button is partly squeezed. If it took that scale as the one to
// return to, the button would shrink a little with each quick tap.
TEST_F(MotionTest, ATapDuringATapStillEndsAtScaleOne) {
  engine::GameObject* button = Element("Button");
  anim->PlayButtonTap(&button->Rect(), 0.88f, 0.18f);
  Seconds(0.05f);
  anim->PlayButtonTap(&button->Rect(), 0.88f, 0.18f);
  Seconds(0.3f);
  EXPECT_EQ(button->Rect().localScale, glm::vec3(1.0f));
}

TEST_F(MotionTest, ScreensSlideInFromEitherSideAboutHalfTheTime) {
  engine::GameObject* screen = Element("Screen");
  int fromRight = 0;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    // The first seeding is for looking ahead at the draw, the second makes PlayViewLoad draw the
    // same number. This holds as long as its first draw is Range(0, 2) with 1 meaning right.
    engine::Random::Seed(seed);
    const bool expectRight = engine::Random::Range(0, 2) == 1;
    engine::Random::Seed(seed);
    anim->PlayViewLoad(&screen->Rect(), nullptr, 0.8f);
    EXPECT_EQ(screen->Rect().anchoredPosition, glm::vec2(expectRight ? 2500.0f : -2500.0f, 0.0f));
    fromRight += expectRight ? 1 : 0;
    // Ends the slide before the next round, so two slides do not move the same screen.
    engine::Tweens::Kill(screen);
  }
  // The hundred seeds are fixed, so the count is the same on each run and these wide bounds cannot
  // fail by chance.
  EXPECT_GT(fromRight, 30);
  EXPECT_LT(fromRight, 70);
}

TEST_F(MotionTest, ASlideShowsTheScreenAndLandsAtZeroAfterItsTimeBeforeItsActionRuns) {
  engine::GameObject* screen = Element("Screen", {40.0f, 0.0f});
  screen->SetActive(false);
  // Fixes the side for this test; the checks below use the sign of start and hold for either side.
  engine::Random::Seed(7);
  int done = 0;
  anim->PlayViewLoad(
      &screen->Rect(), [&] { ++done; }, 0.8f);
  EXPECT_TRUE(screen->ActiveSelf());
  const float start = screen->Rect().anchoredPosition.x;
  ASSERT_EQ(std::abs(start), 2500.0f);

  // Half of 0.8 s. In-out quartic at 0.5 gives 0.5, and out-quad of 0.5 gives 1 - 0.5 * 0.5 =
  // 0.75, so a quarter of the way is left: 625 of 2500.
  Seconds(0.4f);
  // In-out quartic on the sequence's clock, the step's own default out-quad inside it.
  EXPECT_NEAR(screen->Rect().anchoredPosition.x, start * 0.25f, 1.0f);
  // Stops at 0.79 s, one frame short, to show that the action does not run early; the next frame
  // completes the slide and runs it once.
  Seconds(0.39f);
  EXPECT_EQ(done, 0);
  Seconds(0.01f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(screen->Rect().anchoredPosition, glm::vec2(0.0f, 0.0f));
}

TEST_F(MotionTest, FiveCoinsLeaveTwoTenthsApartAndEachFliesFor085Seconds) {
  std::vector<engine::GameObject*> coins;
  const glm::vec3 target(900.0f, 700.0f, 0.0f);
  for (int i = 0; i < 5; ++i) {
    coins.push_back(Element("Coin"));
    anim->PlayCoinAnimation(&coins.back()->Rect(), target, 0.85f, 1.0f + 0.2f * static_cast<float>(i));
  }
  // One home serves all five, since each coin was created at the same place and no frame has run
  // yet.
  const glm::vec3 home = coins[0]->Rect().WorldPosition();
  // fromHome[i][f], toTarget[i][f]: coin i's distances after frame f + 1.
  std::vector<std::vector<float>> fromHome(5), toTarget(5);
  // The last coin leaves at 1.8 s and lands at 2.65 s, so 3 s of frames cover all the flights.
  for (int frame = 1; frame <= 300; ++frame) {
    harness.Frames(1);
    for (std::size_t i = 0; i < 5; ++i) {
      fromHome[i].push_back(glm::distance(coins[i]->Rect().WorldPosition(), home));
      toTarget[i].push_back(glm::distance(coins[i]->Rect().WorldPosition(), target));
    }
  }
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // Index f is the state after frame f + 1. For coin 0, leaves - 2 = 98 is 0.99 s, leaves + 1 =
    // 101 is 1.02 s, lands - 11 = 174 is 1.75 s and lands = 185 is 1.86 s, one frame past the
    // landing.
    const std::size_t leaves = 100 + 20 * i, lands = leaves + 85;  // in frames of 0.01 s
    EXPECT_LT(fromHome[i][leaves - 2], 1e-3f) << "at home until its delay ends";
    EXPECT_GT(fromHome[i][leaves + 1], 1e-3f) << "on its way right after";
    EXPECT_GT(toTarget[i][lands - 11], 1e-2f) << "not there 0.1 s before the end of its flight";
    EXPECT_LT(toTarget[i][lands], 1e-2f) << "there at the end";
  }
}

TEST_F(MotionTest, ThePieceFliesThroughTheMiddlePointInTwoLegs) {
  engine::GameObject* piece = Element("Piece");
  const glm::vec3 mid(300.0f, 800.0f, 0.0f), end(1500.0f, 200.0f, 0.0f);
  // The checks fit a wait of 1 s and two legs of 1 s each: at mid after 2 s, at end after 3 s. The
  // first check is loose, asking only that the piece is nearer to mid than end is, about 1342
  // units.
  anim->PlayDinoPieceAnimation(&piece->Rect(), mid, end, 2.0f, 1.0f);
  Seconds(1.0f);
  EXPECT_LT(glm::distance(piece->Rect().WorldPosition(), mid), glm::distance(mid, end)) << "still near home";
  Seconds(1.0f);
  EXPECT_LT(glm::distance(piece->Rect().WorldPosition(), mid), 1e-2f);
  Seconds(1.0f);
  EXPECT_LT(glm::distance(piece->Rect().WorldPosition(), end), 1e-2f);
}

// The distance is relative to the starting place: 50 - 30 = 20 after half a second, and back at 50
// after a whole one.
TEST_F(MotionTest, ThePointingHandSwingsForEverAboutWhereItWas) {
  engine::GameObject* hand = Element("Hand", {50.0f, 10.0f});
  anim->PlayFingeringAnimation(&hand->Rect(), -30.0f, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(hand->Rect().anchoredPosition.x, 20.0f, 1e-2f);
  // Half of the way back in time. Out-quad at 0.5 gives 0.75, so the hand has covered 22.5 of its
  // 30 units and stands at 42.5.
  Seconds(0.25f);
  EXPECT_NEAR(hand->Rect().anchoredPosition.x, 20.0f + 30.0f * 0.75f, 1e-2f) << "each swing in the default easing";
  Seconds(0.25f);
  EXPECT_NEAR(hand->Rect().anchoredPosition.x, 50.0f, 1e-2f);
  hand->SetActive(false);
  // Ten and a half rounds, so a running hand is at its far end, 20, while one that stopped when
  // hidden would still stand at 50.
  Seconds(10.5f);
  EXPECT_NEAR(hand->Rect().anchoredPosition.x, 20.0f, 1e-2f) << "hiding does not stop it";
  EXPECT_TRUE(engine::Tweens::IsTweening(hand));
}

// The phases take in a stop before the first frame (0), at the peak (0.5) and in a later round
// (2.3). The extra 0.3 s shows that nothing goes on writing the scale after the stop.
TEST_F(MotionTest, StoppingTheBreathingLeavesScaleExactlyOneInAnyPhase) {
  for (float phase : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 2.3f}) {
    SCOPED_TRACE(phase);
    engine::GameObject* button = Element("Now");
    engine::SequencePtr breathing = anim->PlayButtonBreathing(&button->Rect(), 1.25f, 1.0f);
    ASSERT_TRUE(breathing);
    Seconds(phase);
    anim->StopButtonBreathing(&button->Rect(), breathing);
    EXPECT_EQ(button->Rect().localScale, glm::vec3(1.0f));
    EXPECT_FALSE(breathing->IsActive());
    Seconds(0.3f);
    EXPECT_EQ(button->Rect().localScale, glm::vec3(1.0f));
  }
}

TEST_F(MotionTest, TheBreathingPeaksHalfWayAndLoops) {
  engine::GameObject* button = Element("Capture");
  anim->PlayButtonBreathing(&button->Rect(), 1.1f, 1.0f);
  Seconds(0.5f);
  EXPECT_NEAR(button->Rect().localScale.x, 1.1f, 1e-4f);
  // Lands on the peak of the second round; a breathing that ran only once would be back at 1.
  Seconds(1.0f);
  EXPECT_NEAR(button->Rect().localScale.x, 1.1f, 1e-4f);
}

// Adds a hidden panel with one element for each kind of entry: position, scale and both. The
// resting places and scales are set before the first showing, because those are the values the
// animator must return to.
class PanelEntryTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    panel = root->CreateChild("Panel");
    // Hidden while it is being built, so the entry starts with the test's SetActive(true) and not
    // half configured.
    panel->SetActive(false);
    slider = panel->CreateChild("Slider");
    slider->Rect().anchoredPosition = {100.0f, 50.0f};
    grower = panel->CreateChild("Grower");
    grower->Rect().localScale = glm::vec3(1.5f, 1.5f, 1.0f);
    both = panel->CreateChild("Both");
    both->Rect().anchoredPosition = {-20.0f, 0.0f};
    animator = panel->AddComponent<CustomAnimator>();
    // After the easing come duration, delay and starting scale. The three rows end together: 0.5 +
    // 0, 0.4 + 0.1 and 0.3 + 0.2 s.
    animator->allComponent = {
        {Type::Position, Location::Left, &slider->Rect(), engine::Ease::Linear, 0.5f, 0.0f, {}},
        {Type::Scale, Location::Left, &grower->Rect(), engine::Ease::Linear, 0.4f, 0.1f, {0.2f, 0.4f}},
        {Type::PositionAndScale, Location::Bottom, &both->Rect(), engine::Ease::OutBack, 0.3f, 0.2f, {0.5f, 0.5f}},
    };
  }
  engine::GameObject* panel = nullptr;
  engine::GameObject* slider = nullptr;
  engine::GameObject* grower = nullptr;
  engine::GameObject* both = nullptr;
  CustomAnimator* animator = nullptr;
};

TEST_F(PanelEntryTest, ShowingThePanelStartsEveryElementFromItsOffsetAndLandsItAtRest) {
  panel->SetActive(true);
  // 100 - 1500 from the left. No frame has run, so the start pose is set within SetActive, also
  // for elements that still wait for their delay; otherwise they would flash at rest first.
  EXPECT_EQ(slider->Rect().anchoredPosition, glm::vec2(-1400.0f, 50.0f));
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(0.2f, 0.4f, 1.0f));
  EXPECT_EQ(both->Rect().anchoredPosition, glm::vec2(-20.0f, -1180.0f)) << "the screen's height plus 100 below";
  EXPECT_EQ(both->Rect().localScale, glm::vec3(0.5f, 0.5f, 1.0f));

  Seconds(0.1f);
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(0.2f, 0.4f, 1.0f)) << "still waiting for its delay";
  Seconds(0.4f);
  EXPECT_EQ(slider->Rect().anchoredPosition, glm::vec2(100.0f, 50.0f));
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(1.5f, 1.5f, 1.0f));
  EXPECT_EQ(both->Rect().anchoredPosition, glm::vec2(-20.0f, 0.0f));
  EXPECT_EQ(both->Rect().localScale, glm::vec3(1.0f));
}

TEST_F(PanelEntryTest, AHideMidWayPutsEverythingAtRestSoTheNextShowingReplaysFromTheSamePlaces) {
  panel->SetActive(true);
  // At 0.15 s the slider is on its way, the grower has just begun and the third element still
  // waits for its 0.2 s delay, so the hide meets all three states.
  Seconds(0.15f);
  panel->SetActive(false);
  // No frame runs between the hide and these checks. If the hide left the slider in mid-flight,
  // the next showing could take that place as its rest.
  EXPECT_EQ(slider->Rect().anchoredPosition, glm::vec2(100.0f, 50.0f));
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(1.5f, 1.5f, 1.0f));
  EXPECT_EQ(both->Rect().anchoredPosition, glm::vec2(-20.0f, 0.0f));

  panel->SetActive(true);
  EXPECT_EQ(slider->Rect().anchoredPosition, glm::vec2(-1400.0f, 50.0f));
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(0.2f, 0.4f, 1.0f));
  Seconds(0.5f);
  EXPECT_EQ(slider->Rect().anchoredPosition, glm::vec2(100.0f, 50.0f));
  EXPECT_EQ(grower->Rect().localScale, glm::vec3(1.5f, 1.5f, 1.0f));
}

// Only the bottom offset depends on the height passed in: -(720 + 100) = -820. The others are
// fixed, and a value outside the list moves nothing.
TEST(CustomAnimatorOffsets, EveryLocationHasItsOffsetAndUnknownOnesNone) {
  const struct {
    int location;
    glm::vec2 offset;
  } cases[] = {{0, {-1500, 0}},    {1, {1500, 0}},    {2, {0, 500}},       {3, {0, -820}},
               {4, {-1000, 1000}}, {5, {1000, 1000}}, {6, {-1000, -1000}}, {7, {1000, -1000}},
               {8, {0, 0}},        {-1, {0, 0}},      {42, {0, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(CustomAnimator::GetPosition(static_cast<Location>(c.location), 720.0f), c.offset) << c.location;
}

TEST_F(MotionTest, SafeAreaAnchorsTheRectangleToTheSafePartOfTheScreenAndKeepsItsOffsets) {
  engine::ScriptedDeviceServices device;
  engine::ScopedDeviceServices useDevice{device};
  // Left, bottom, width and height in pixels. The far edges are 120 + 1680 = 1800 and 54 + 972 =
  // 1026, which the anchors express as fractions of the screen.
  device.safeArea = {120.0f, 54.0f, 1680.0f, 972.0f};
  engine::GameObject* frame = Element("Frame");
  frame->Rect().sizeDelta = {-10.0f, -20.0f};
  // The device and its safe area are in place before this line, as the anchors are checked without
  // running a frame.
  frame->AddComponent<SafeArea>();

  EXPECT_EQ(frame->Rect().anchorMin, glm::vec2(120.0f / 1920.0f, 54.0f / 1080.0f));
  EXPECT_EQ(frame->Rect().anchorMax, glm::vec2(1800.0f / 1920.0f, 1026.0f / 1080.0f));
  EXPECT_EQ(frame->Rect().sizeDelta, glm::vec2(-10.0f, -20.0f));
}

}  // namespace
