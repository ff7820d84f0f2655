/*
 * Plays sequences in frames of 1/60 s and checks when their steps start, what values they leave
 * and which callbacks run. Time moves only when a test calls Step or StepSeconds, so a test builds
 * its sequence, advances by a known number of frames and then looks at values and counters. Start
 * times come from a probe whose getter notes the game time when the tween reads its start value.
 * Probes, counters and logs are captured by reference or pointer, so they are locals that must
 * outlive the frames in which the sequence plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::RectTransform;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
using engine::Tweens;

constexpr double kFrame = 1.0 / 60.0;

// A float tween that notes the game time at which it starts playing (when its
// start value is read).
struct StartProbe {
  float value = 0.0f;
  // Stays at -1 until the getter runs, which is how tests tell that a step has not started.
  double startedAt = -1.0;
  // Both lambdas hold this, so the probe must stay at its address while the tween lives. The null
  // target means no object's end can stop the tween.
  Tween Make(float to, float duration) {
    return Tweens::To(
        nullptr,
        [this] {
          startedAt = engine::Time::GameTime();
          return value;
        },
        [this](float v) { value = v; }, to, duration);
  }
};

// In the first frame whose game time reaches `at`.
void ExpectFrameOf(double time, double at) {
  // The window is one frame wide: a step due at 0.7 may start from 0.7 up to just before 0.7167.
  // The small slack below absorbs rounding in the summed frame times.
  EXPECT_GE(time, at - 1e-6);
  EXPECT_LT(time, at + kFrame);
}
void ExpectStartedAt(const StartProbe& probe, double at) { ExpectFrameOf(probe.startedAt, at); }

using SequenceTest = testing_support::EngineTest;

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackFollowEachOther) {
  StartProbe a, b, c;
  double calledAt = -1.0;
  int completed = 0;
  Sequence s = Tweens::NewSequence()
                   .Append(a.Make(1.0f, 0.5f))
                   .Join(b.Make(1.0f, 0.3f))  // with a, at 0
                   .AppendInterval(0.2f)      // 0.5 to 0.7
                   .Append(c.Make(1.0f, 0.5f))
                   .AppendCallback([&] { calledAt = engine::Time::GameTime(); })
                   .OnComplete([&] { ++completed; });
  // The joined 0.3 s tween lies inside the first one and adds nothing: 0.5 + 0.2 + 0.5 = 1.2.
  EXPECT_NEAR(s.Duration(), 1.2f, 1e-6f);
  // 41 frames are 0.683 s, inside the gap and one frame before the third tween is due at 0.7.
  Step(41);
  EXPECT_EQ(c.startedAt, -1.0);
  EXPECT_EQ(a.value, 1.0f);  // a and b have ended at their end values
  EXPECT_EQ(b.value, 1.0f);
  engine().StepSeconds(1.3);
  // A step placed at 0 is first played in the first frame, when the game time is already 1/60 s,
  // so the expected time is kFrame and not 0.
  ExpectStartedAt(a, kFrame);
  ExpectStartedAt(b, kFrame);
  ExpectStartedAt(c, 0.7);
  ExpectFrameOf(calledAt, 1.2);
  EXPECT_EQ(c.value, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, FailedLevelButtonsGrowOneAfterTheOtherWithAWaitBetween) {
  Transform* skip = GameObject::Create("skip")->transform();
  Transform* retry = GameObject::Create("retry")->transform();
  skip->SetLocalScale(glm::vec3(0.0f));
  retry->SetLocalScale(glm::vec3(0.0f));
  Tweens::NewSequence()
      .Append(Tweens::Scale(skip, 1.0f, 0.75f).SetEase(Ease::OutBounce))
      .AppendInterval(2.0f)
      .Append(Tweens::Scale(retry, 1.0f, 0.75f).SetEase(Ease::OutBounce));
  engine().StepSeconds(0.75);
  EXPECT_EQ(skip->localScale(), glm::vec3(1.0f));
  // Stops at 2.733 s, one frame before the second button is due at 0.75 + 2.0 = 2.75.
  engine().StepSeconds(2.0 - kFrame);
  EXPECT_EQ(retry->localScale(), glm::vec3(0.0f));
  // Now 3.125 s in, half of the second growth. That is 187.5 frames, so no frame falls exactly on
  // the midpoint; the wide tolerance below allows for the half frame.
  engine().StepSeconds(0.375 + kFrame);
  EXPECT_NEAR(retry->localScale().x, engine::EaseFraction(Ease::OutBounce, 0.5f), 0.02f);
  engine().StepSeconds(0.375);  // 3.5 s after the start
  EXPECT_EQ(retry->localScale(), glm::vec3(1.0f));
}

// Eight coins, each prepending a 0.1 s gap and joining its flight at the start:
// every prepend moves what is there 0.1 s later, so the last coin flies first.
TEST_F(SequenceTest, PrependShiftsEverythingAlreadyThereLater) {
  const glm::vec2 target{300.0f, 900.0f};
  Sequence burst = Tweens::NewSequence();
  std::vector<RectTransform*> coins;
  StartProbe probes[8];
  for (int k = 0; k < 8; ++k) {
    RectTransform* coin = GameObject::Create("coin")->AddComponent<RectTransform>();
    coins.push_back(coin);
    // The interval must be prepended before the join: it moves the earlier coins back by 0.1 s,
    // then this coin takes the freed start. The other order would delay the new coin as well.
    burst.PrependInterval(0.1f).Join(Tweens::AnchorPos(coin, target, 1.0f).SetEase(Ease::OutQuad));
    burst.Join(probes[k].Make(1.0f, 1.0f));  // flies with coin k, so its start can be seen
  }
  // Coin 0 has been moved by the seven later prepends, so it flies from 0.7 to 1.7 and sets the
  // length.
  EXPECT_NEAR(burst.Duration(), 1.7f, 1e-5f);
  int completed = 0;
  burst.OnComplete([&] { ++completed; });

  engine().StepSeconds(1.7 - kFrame);
  EXPECT_EQ(completed, 0);
  EXPECT_NE(coins[0]->anchoredPosition(), target);
  Step();
  EXPECT_EQ(completed, 1);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("coin " + std::to_string(k));
    // Coin 0 starts at 0.7, coin 6 at 0.1 and coin 7 at 0, which is first seen one frame later.
    ExpectStartedAt(probes[k], (7 - k) * 0.1 + (k == 7 ? kFrame : 0.0));
    EXPECT_EQ(coins[static_cast<size_t>(k)]->anchoredPosition(), target);
  }
}

TEST_F(SequenceTest, EndlessPulseLoopsUntilKilled) {
  Transform* button = GameObject::Create("again")->transform();
  // Equal to the value the second step ends on, so the pulse goes from one loop to the next
  // without a jump.
  button->SetLocalScale(glm::vec3(1.1f));
  int completed = 0;
  int halves = 0;
  Sequence pulse = Tweens::NewSequence()
                       .Append(Tweens::Scale(button, 0.9f, 1.5f).OnComplete([&] { ++halves; }))
                       .Append(Tweens::Scale(button, 1.1f, 1.5f))
                       .SetLoops(-1)
                       .OnComplete([&] { ++completed; });
  engine().StepSeconds(1.5);
  EXPECT_NEAR(button->localScale().x, 0.9f, 1e-5f);
  // 4.5 s in all: one loop of 3 s is complete and the second is at its smallest scale.
  engine().StepSeconds(1.5 + 1.5);
  EXPECT_EQ(pulse.CompletedLoops(), 1);
  EXPECT_NEAR(button->localScale().x, 0.9f, 1e-3f);
  // 13.5 s in all: four loops are complete and the first step has ended for the fifth time.
  engine().StepSeconds(3.0 * 3);
  EXPECT_EQ(pulse.CompletedLoops(), 4);
  EXPECT_EQ(halves, 5);  // a nested tween's callback runs in every loop
  EXPECT_TRUE(pulse.IsPlaying());

  pulse.Kill();
  // Read after the kill, so the comparison below fails if any later frame still writes the scale.
  const glm::vec3 stoppedAt = button->localScale();
  engine().StepSeconds(2.0);
  EXPECT_EQ(button->localScale(), stoppedAt);
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_EQ(completed, 0);
}

TEST_F(SequenceTest, FiniteLoopsRestartFromTheFirstStartValues) {
  StartProbe p;
  int completed = 0;
  Tweens::NewSequence().Append(p.Make(1.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(2).OnComplete([&] {
    ++completed;
  });
  engine().StepSeconds(0.75);
  // Had the start been read again at 0.5 s, it would have been 1 and the value would not have
  // moved from there.
  EXPECT_NEAR(p.value, 0.5f, 1e-3f);  // the second loop runs from 0 again
  engine().StepSeconds(0.25);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, NestedSequencePlaysOnItsParentsClock) {
  StartProbe a, b;
  Sequence inner = Tweens::NewSequence().Append(a.Make(1.0f, 0.2f)).Append(b.Make(1.0f, 0.2f)).SetLoops(2);
  int completed = 0;
  Sequence outer = Tweens::NewSequence().AppendInterval(0.5f).Append(inner).OnComplete([&] { ++completed; });
  // Both loops of the inner sequence count: 0.5 + 2 * (0.2 + 0.2) = 1.3.
  EXPECT_NEAR(outer.Duration(), 1.3f, 1e-6f);
  engine().StepSeconds(0.8);
  // Checked at 0.8 s, before the inner sequence begins its second loop at 0.9.
  ExpectStartedAt(a, 0.5);
  ExpectStartedAt(b, 0.7);
  engine().StepSeconds(0.2);
  EXPECT_LT(a.value, 1.0f);  // a again, in the second loop of the inner sequence
  EXPECT_EQ(completed, 0);
  engine().StepSeconds(0.3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(SequenceTest, KillWithCompletingPlaysTheRestInOrder) {
  StartProbe a, b;
  std::vector<std::string> log;
  Sequence s = Tweens::NewSequence()
                   .Append(a.Make(1.0f, 1.0f).OnComplete([&] { log.push_back("a"); }))
                   .AppendCallback([&] { log.push_back("callback"); })
                   .Append(b.Make(2.0f, 1.0f).OnComplete([&] { log.push_back("b"); }))
                   .OnComplete([&] { log.push_back("sequence"); });
  // A tenth of a second in, so the first tween is under way and the callback and second tween are
  // still to come.
  Step(6);
  s.Kill(true);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "callback", "b", "sequence"}));
  // Two seconds, the full length of the sequence, in which nothing may run a second time.
  Step(120);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
  StartProbe before, after;
  int completed = 0;
  // Declared before it is assigned because the callback captures it by reference; by the time the
  // callback runs, at 0.2 s, it holds the handle of the running sequence.
  Sequence s;
  s = Tweens::NewSequence()
          .Append(before.Make(1.0f, 0.2f))
          .AppendCallback([&] { s.Kill(); })
          .Append(after.Make(1.0f, 0.2f))
          .OnComplete([&] { ++completed; });
  engine().StepSeconds(1.0);
  EXPECT_EQ(before.value, 1.0f);
  EXPECT_EQ(after.startedAt, -1.0);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweenOfADestroyedTargetEndsSilentlyAndTheRestPlays) {
  Transform* doomed = GameObject::Create("doomed")->transform();
  Transform* kept = GameObject::Create("kept")->transform();
  int doomedDone = 0;
  int completed = 0;
  Tweens::NewSequence()
      .Append(Tweens::LocalMoveY(doomed, 1.0f, 0.5f).OnComplete([&] { ++doomedDone; }))
      .Join(Tweens::LocalMoveY(kept, 1.0f, 0.5f))
      .OnComplete([&] { ++completed; });
  Step(10);
  // Only the step on this object ends. The sequence has no target of its own here, so it still
  // plays to its end and completes.
  engine::Destroy(doomed->gameObject());
  engine().StepSeconds(1.0);
  EXPECT_EQ(kept->localPosition().y, 1.0f);
  EXPECT_EQ(doomedDone, 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, SequenceBoundToATargetEndsSilentlyWithIt) {
  GameObject* panel = GameObject::Create("panel");
  StartProbe p;
  int completed = 0;
  // The probe's tween has no target, so the sequence's own binding to the panel is what ends it.
  Tweens::NewSequence().Append(p.Make(1.0f, 1.0f)).SetTarget(panel).OnComplete([&] { ++completed; });
  Step(10);
  engine::Destroy(panel);
  engine().StepSeconds(2.0);
  EXPECT_EQ(completed, 0);
  EXPECT_LT(p.value, 1.0f);
}

TEST_F(SequenceTest, StepsAddedOnceItPlaysOrTweensAlreadyPlayingAreRefused) {
  engine::LogCapture capture;
  StartProbe a, b, c;
  Sequence s = Tweens::NewSequence().Append(a.Make(1.0f, 0.5f));
  Tween running = b.Make(1.0f, 0.5f);
  // One frame is enough for both the sequence and the lone tween to count as playing, which is
  // what the two refusals depend on.
  Step();
  s.Append(c.Make(1.0f, 0.5f));
  Tweens::NewSequence().Append(running);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Sequence::Append: the sequence already plays"), 1);
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Sequence::Append: the tween already plays"), 1);
  // The refused step must leave the length as it was; an accepted one would make it 1.0.
  EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
  engine().StepSeconds(0.5);
  EXPECT_EQ(running.IsActive(), false);  // played on its own to its end
  EXPECT_EQ(b.value, 1.0f);
}

}  // namespace
