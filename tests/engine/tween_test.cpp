/*
 * Steps a World by hand and reads the animated values back from the objects' rectangles. Tweens
 * are made on objects in the world's scene and move on with each world.Step, so the frame count
 * times the step length gives the expected place on the curve. Sequences put steps, intervals and
 * callbacks on one timeline, and looping, completing and killing are checked on single tweens and
 * sequences alike. The easing curves are tested without a World, by evaluating them at plain
 * numbers.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Members are built in the order declared: the scene needs the world, and both objects need the
  // scene, so this order must stay.
  World world;
  Scene& scene = world.CreateScene("Main");
  GameObject* box = scene.Root().CreateChild("box");
  GameObject* other = scene.Root().CreateChild("other");

  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
  float X() const { return box->Rect().anchoredPosition.x; }
};

TEST_F(TweenTest, RunsOverItsDurationAndCompletesOnce) {
  int completions = 0;
  Tweens::AnchorPosX(box, 100.0f, 1.0f)->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(5);
  EXPECT_NEAR(X(), 50.0f, 1e-3f);
  // Nine frames make 0.9 s, one short of the end, so the action must not have run yet.
  Frames(4);
  EXPECT_EQ(completions, 0);
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(completions, 1);
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOneSetting) {
  ASSERT_EQ(Tween::defaultEase, Ease::OutQuad);
  Tweens::AnchorPosX(box, 100.0f, 1.0f);
  Frames(5);
  EXPECT_NEAR(X(), 75.0f, 1e-3f);  // out-quad at one half
  // defaultEase is static and outlives this test. It is put back below before the last check, or
  // later tests would start with Linear and the assertion at the top of this one would fail on a
  // repeat run.
  Tween::defaultEase = Ease::Linear;
  Tweens::AnchorPosX(other, 100.0f, 1.0f);
  Frames(5);
  Tween::defaultEase = Ease::OutQuad;
  EXPECT_NEAR(other->Rect().anchoredPosition.x, 50.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
  Tweens::AnchorPosX(box, 100.0f, 0.5f)->SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(3);
  box->Rect().anchoredPosition.x = 40.0f;  // moved during the delay
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 40.0f) << "starts at the end of the delay";
  // 0.3 s of the 0.5 s have run, a share of 0.6, so the box has covered 0.6 of the way from 40 to
  // 100 and stands at 76. A start value taken when the tween was made would give 60.
  Frames(3);
  EXPECT_NEAR(X(), 40.0f + 60.0f * 0.6f, 1e-3f);
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsOnTheNext) {
  struct Starter : Behaviour {
    GameObject* target = nullptr;
    void Update() override {
      // The flag keeps later updates from adding a new tween each frame, which would disturb the
      // timing being measured.
      if (!made) Tweens::AnchorPosX(target, 100.0f, 0.5f)->SetEase(Ease::Linear);
      made = true;
    }
    bool made = false;
  };
  box->AddComponent<Starter>()->target = box;
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 100.0f) << "0.5 s after the frame it was made in";
}

TEST_F(TweenTest, LongFrameHandsTheRestOfItsTimeToTheNextStep) {
  int firstDone = 0;
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::AnchorPosX(box, 10.0f, 0.05f)->SetEase(Ease::Linear).OnComplete([&] { ++firstDone; }))
      .Append(Tweens::AnchorPosX(box, 20.0f, 0.05f)->SetEase(Ease::Linear))
      .AppendInterval(0.1f)
      .Append(Tweens::AnchorPosX(box, 0.0f, 0.1f)->SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(sequence->Duration(), 0.3f);
  // The 0.03 s left over is 0.6 of the second step, so x is 10 + 6 = 16. Dropping the rest of the
  // frame would leave x at 10.
  world.Step(0.08f);  // ends the first step 0.03 s into the second
  EXPECT_EQ(firstDone, 1);
  EXPECT_NEAR(X(), 10.0f + 10.0f * (0.03f / 0.05f), 1e-3f);
  // The total is now 0.18 s: the second step ended at 0.10 and the interval lasts until 0.20.
  world.Step(0.1f);  // through the rest of the second step and into the interval
  EXPECT_FLOAT_EQ(X(), 20.0f);
  world.Step(0.1f);  // 0.28: 0.08 into the last step
  EXPECT_NEAR(X(), 20.0f - 20.0f * 0.8f, 1e-3f);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(TweenTest, EndlessLoopsRestartFromTheStartValue) {
  // Pointing: x0 → x0 + 30 → x0, linear, for ever.
  box->Rect().anchoredPosition.x = 5.0f;
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::AnchorPosX(box, 35.0f, 0.5f)->SetEase(Ease::Linear))
      .Append(Tweens::AnchorPosX(box, 5.0f, 0.5f)->SetEase(Ease::Linear));
  sequence->SetLoops(-1);
  Frames(20);  // two whole loops
  EXPECT_NEAR(X(), 5.0f, 1e-3f);
  Frames(5);
  EXPECT_NEAR(X(), 35.0f, 1e-3f);
  // 0.2 s into the way back is 0.4 of that step: 35 - 30 * 0.4 = 23.
  Frames(2);
  EXPECT_NEAR(X(), 23.0f, 1e-3f);
  EXPECT_TRUE(sequence->IsActive());
  // A hundred frames are ten whole loops, so x must be back at the same 23. The wider tolerance
  // leaves room for the rounding of summed frame times.
  Frames(100);
  EXPECT_NEAR(X(), 23.0f, 1e-2f) << "no drift after many loops";
}

TEST_F(TweenTest, FiniteLoopsRestartAndYoyo) {
  int done = 0;
  Tweens::AnchorPosX(box, 10.0f, 0.5f)->SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
  Tweens::AnchorPosX(other, 10.0f, 0.5f)->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // Both are 0.4 into their second pass: the restarting one has climbed from 0 to 4, the yoyo has
  // come down from 10 to 6.
  Frames(7);  // restart: 0.2 into the second loop; yoyo: 0.2 back from the end
  EXPECT_NEAR(X(), 4.0f, 1e-3f);
  EXPECT_NEAR(other->Rect().anchoredPosition.x, 6.0f, 1e-3f);
  Frames(3);
  EXPECT_FLOAT_EQ(other->Rect().anchoredPosition.x, 0.0f) << "an even yoyo ends where it began";
  // Now 1.5 s have passed, the end of the third loop. The action runs once for the whole tween,
  // not once per loop.
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 10.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, YoyoSequencePlaysItsStepsBackwards) {
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::AnchorPosX(box, 10.0f, 0.5f)->SetEase(Ease::Linear))
      .Append(Tweens::AnchorPosX(box, 20.0f, 0.5f)->SetEase(Ease::Linear));
  sequence->SetLoops(2, LoopType::Yoyo);
  // Two frames are 0.2 s, which is 4 units at 20 units per second. The turn comes at 1 s, after
  // which the second step is undone before the first.
  const float expected[] = {4, 8, 12, 16, 20, 16, 12, 8, 4, 0};
  for (int half = 0; half < 10; ++half) {
    Frames(2);
    EXPECT_NEAR(X(), expected[half], 1e-3f) << "after " << (half + 1) * 0.2f << " s";
  }
  EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(TweenTest, SequenceEaseShapesItsWholeTimeline) {
  auto sequence = Tweens::MakeSequence();
  sequence->Append(Tweens::AnchorPosX(box, 100.0f, 1.0f)->SetEase(Ease::Linear));
  // The inner tween is linear, so the sequence's curve alone shapes the result. The first half of
  // InOutQuart is 8t^4, which gives 6.48 at t = 0.3 and 50 at t = 0.5.
  sequence->SetEase(Ease::InOutQuart);
  Frames(3);
  EXPECT_NEAR(X(), 100.0f * 8.0f * 0.3f * 0.3f * 0.3f * 0.3f, 1e-2f);
  Frames(2);
  EXPECT_NEAR(X(), 50.0f, 1e-3f);
}

TEST_F(TweenTest, PunchShakesAndReturnsExactlyToStart) {
  box->Rect().localScale = {1.2f, 1.2f, 1.0f};
  box->Rect().anchoredPosition = {7.0f, -3.0f};
  Tweens::PunchScale(box, glm::vec3(0.3f), 0.5f, 6, 0.5f);
  Tweens::PunchPosition(box, {20.0f, 0.0f}, 0.5f);
  bool moved = false;
  float lowest = 1.2f;
  // Fifty steps of 0.01 s cover the full 0.5 s of both punches. Extremes are gathered on the way
  // because the end value alone would also pass if nothing had moved.
  for (int i = 0; i < 50; ++i) {
    world.Step(0.01f);
    moved = moved || box->Rect().localScale.x > 1.3f;
    lowest = std::min(lowest, box->Rect().localScale.x);
  }
  EXPECT_TRUE(moved);
  // The limit is 1.2 - 0.15 = 1.05, half the punch on the far side of the start.
  EXPECT_GT(lowest, 1.2f - 0.3f * 0.5f) << "swings back no further than the elasticity allows";
  EXPECT_LT(lowest, 1.2f);
  // Compared exactly, without tolerance, so repeated punches cannot make the element creep away
  // from its place.
  EXPECT_EQ(box->Rect().localScale, glm::vec3(1.2f, 1.2f, 1.0f));
  EXPECT_EQ(box->Rect().anchoredPosition, glm::vec2(7.0f, -3.0f));
}

TEST_F(TweenTest, CompleteRunsActionsAndKillDoesNot) {
  int boxDone = 0, otherDone = 0;
  Tweens::Scale(box, 2.0f, 1.0f)->SetDelay(0.5f).OnComplete([&] { ++boxDone; });
  Tweens::Scale(other, 3.0f, 1.0f)->OnComplete([&] { ++otherDone; });
  Frames(2);
  // Only 0.2 s have passed, so this tween is still in its 0.5 s delay. Completing it jumps to the
  // end value and runs the action all the same.
  EXPECT_EQ(Tweens::Complete(box), 1);
  EXPECT_EQ(box->Rect().localScale, glm::vec3(2.0f));
  EXPECT_EQ(boxDone, 1);
  EXPECT_TRUE(Tweens::IsTweening(other)) << "other targets are left alone";

  const glm::vec3 before = other->Rect().localScale;
  // Killing freezes the scale wherever the two frames had brought it, neither back at the start
  // nor at 3.
  EXPECT_EQ(Tweens::Kill(other), 1);
  Frames(10);
  EXPECT_EQ(other->Rect().localScale, before);
  EXPECT_EQ(otherDone, 0);
  EXPECT_EQ(boxDone, 1);
}

TEST_F(TweenTest, CompletingAnEndlessSequenceEndsIt) {
  auto breathing = Tweens::MakeSequence();
  breathing->Append(Tweens::Scale(box, 1.25f, 0.5f)).Append(Tweens::Scale(box, 1.0f, 0.5f));
  breathing->SetLoops(-1);
  int done = 0;
  breathing->OnComplete([&] { ++done; });
  Frames(13);
  // Passing true completes before killing. The sequence is 0.3 s into its second loop, and an
  // endless one has no last loop to run to, so it settles on the end of its steps: scale 1, with
  // the action run once.
  breathing->Kill(true);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(box->Rect().localScale, glm::vec3(1.0f));
  EXPECT_FALSE(breathing->IsActive());
}

TEST_F(TweenTest, HidingKeepsTweensAndDestroyingKillsThem) {
  int done = 0;
  Tweens::AnchorPosX(box, 100.0f, 0.3f)->OnComplete([&] { ++done; });
  GameObject* child = box->CreateChild("child");
  auto sequence = Tweens::MakeSequence();
  // After three frames the 0.2 s step on other is over and the step on child has begun, so the
  // destroyed object is the one being animated.
  sequence->Append(Tweens::Scale(other, 2.0f, 0.2f)).Append(Tweens::Scale(child, 2.0f, 0.5f));
  box->SetActive(false);
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 100.0f);
  EXPECT_EQ(done, 1);

  bool sequenceDone = false;
  sequence->OnComplete([&] { sequenceDone = true; });
  // The child goes with its parent, so a sequence that merely holds a step on the child is killed
  // too.
  Destroy(box);
  Frames(3);  // the sequence's second step must not touch the destroyed object
  EXPECT_TRUE(sequence->IsKilled());
  EXPECT_FALSE(sequenceDone) << "its completion action would touch the destroyed object";
  EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, PerTargetCompleteLeavesSequencesAlone) {
  // Completing an element's tweens (a panel hidden mid-entry) must not end its breathing.
  auto breathing = Tweens::MakeSequence();
  breathing->Append(Tweens::Scale(box, 1.2f, 0.5f)).Append(Tweens::Scale(box, 1.0f, 0.5f));
  breathing->SetLoops(-1);
  Tweens::AnchorPosX(box, 50.0f, 1.0f);
  Frames(2);
  // The count is 1 because a sequence is not found through the targets of its steps.
  EXPECT_EQ(Tweens::Complete(box), 1);
  EXPECT_FLOAT_EQ(X(), 50.0f);
  EXPECT_TRUE(breathing->IsActive());
  // Naming a target on the sequence itself is what makes per-target calls reach it. The position
  // tween has already ended, so the single kill counted next is the sequence.
  breathing->SetTarget(box);
  EXPECT_EQ(Tweens::Kill(box), 1);
  EXPECT_FALSE(breathing->IsActive());
}

TEST_F(TweenTest, EndlessLoopOfNoDurationIsRefused) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  int done = 0;
  // A loop that takes no time could repeat without end inside one step. The refusal is logged, and
  // the tween still finishes once; the empty sequence logs the second error.
  Tweens::Scale(box, 2.0f, 0.0f)->SetLoops(-1).OnComplete([&] { ++done; });
  auto empty = Tweens::MakeSequence();
  empty->SetLoops(-1);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(empty->IsActive());
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(TweenTest, MoveReachesAWorldPositionUnderAScaledParent) {
  other->Rect().localScale = {2.0f, 2.0f, 1.0f};
  other->Rect().anchoredPosition = {300.0f, 200.0f};
  GameObject* coin = other->CreateChild("coin");
  // Under a parent scaled by 2, a local offset counts double in the world. Writing the world
  // target straight into the child's local position would therefore miss it.
  Tweens::Move(coin, {500.0f, 100.0f, 0.0f}, 0.4f)->SetEase(Ease::OutQuart);
  Frames(4);
  EXPECT_NEAR(coin->Rect().WorldPosition().x, 500.0f, 1e-3f);
  EXPECT_NEAR(coin->Rect().WorldPosition().y, 100.0f, 1e-3f);
}

TEST_F(TweenTest, EachKindWritesItsOwnValue) {
  scene.Root().Rect().sizeDelta = {400, 200};
  // The anchor sits on the parent's left edge, 200 units left of its centre, so local x 10 reads
  // as anchored x 210.
  box->Rect().anchorMin = box->Rect().anchorMax = {0, 0};  // local x = anchored x - 200
  float level = 0.25f;
  // Two tweens share this box, one per axis; each must leave the other's axis alone.
  Tweens::LocalMoveX(box, 10.0f, 0.1f);
  Tweens::AnchorPosY(box, -30.0f, 0.1f);
  Tweens::AnchorPos(other, {4.0f, 5.0f}, 0.1f);
  Tweens::Float(
      other, [&] { return level; }, [&](float v) { level = v; }, 0.75f, 0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(box->Rect().LocalPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(box->Rect().anchoredPosition.x, 210.0f);
  EXPECT_FLOAT_EQ(box->Rect().anchoredPosition.y, -30.0f);
  EXPECT_EQ(other->Rect().anchoredPosition, glm::vec2(4.0f, 5.0f));
  EXPECT_FLOAT_EQ(level, 0.75f);
}

TEST_F(TweenTest, SequenceCallbacksRunAtTheirTimes) {
  std::vector<int> order;
  auto sequence = Tweens::MakeSequence();
  sequence->AppendCallback([&] { order.push_back(0); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { order.push_back(1); })
      .InsertCallback(0.1f, [&] { order.push_back(2); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 2}));
  Frames(2);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 1}));
}

TEST(TweenOutsideWorld, IsRefusedAndLogged) {
  LogCapture log;
  engine::ScopedLogEcho quietLog;
  World world;  // even with a World around, a loose object is not in it
  GameObject loose("loose");
  // Even a refused call hands back a tween object, not null, so chained calls on the result still
  // have something to work on.
  TweenPtr tween = Tweens::Scale(&loose, 2.0f, 1.0f);
  TweenPtr none = Tweens::Scale(nullptr, 2.0f, 1.0f);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(none->IsActive());
  EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
  EXPECT_EQ(log.Errors().size(), 2u);
}

// [SECTION] Easing

class EaseEnds : public ::testing::TestWithParam<int> {};

TEST_P(EaseEnds, ExactlyZeroAndOneAtTheEnds) {
  const Ease ease = static_cast<Ease>(GetParam());
  EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << EaseName(ease);
  EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << EaseName(ease);
  EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
  // Continuous near the ends (no jump at t = 0 or 1).
  EXPECT_NEAR(Evaluate(ease, 1e-4f), 0.0f, 2e-2f) << EaseName(ease);
  // The tolerance has to cover the circular curves, which are vertical at one end: a step of 1e-4
  // there already changes the value by about sqrt(2e-4) = 0.014.
  EXPECT_NEAR(Evaluate(ease, 1.0f - 1e-4f), 1.0f, 2e-2f) << EaseName(ease);
  EXPECT_EQ(ParseEase(EaseName(ease)), ease);
}

// Range leaves out its end value, so the + 1 keeps InOutBounce in.
INSTANTIATE_TEST_SUITE_P(Curves, EaseEnds,
                         ::testing::Range(static_cast<int>(Ease::Linear), static_cast<int>(Ease::InOutBounce) + 1));

TEST(EaseValues, KnownPoints) {
  struct Point {
    Ease ease;
    float t, value;
  };
  // Elastic and bounce are sampled where they meet their target exactly: OutElastic crosses 1 at
  // 0.075 and OutBounce first touches 1 at 1 / 2.75. The circular points use the 0.6, 0.8, 1
  // triangle, and InBack dips below 0.
  const Point points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1.0f - 0.70710678f},
      {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::OutElastic, 0.075f, 1.0f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InBounce, 1.0f - 1.0f / 2.75f, 0.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Point& p : points) {
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.value, 1e-4f) << EaseName(p.ease) << " at " << p.t;
  }
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f) << "elastic overshoots";
  EXPECT_FALSE(ParseEase("Wobbly").has_value());
}

}  // namespace
