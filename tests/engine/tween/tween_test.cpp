/*
 * Runs single tweens through the engine's frames and checks the values they write, the callbacks
 * they run and the handles they give back. A test makes a tween, sets its options before the first
 * Step, then advances by counted frames of 1/60 s and compares. The tween system behind the makers
 * comes into being with the first tween and keeps tweens in a pool of slots, so several tests look
 * at what an old handle may still do. Others cover ends other than the normal one: a kill, a
 * destroyed target or a callback that changes other tweens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Tween;
using engine::Tweens;
using engine::TweenSystem;

// The helpers return plain pointers to components of new objects. Such a pointer is good only
// until its object is destroyed, so a test that destroys one must not read it afterwards.
class TweenTest : public testing_support::EngineTest {
 protected:
  Transform* MakeTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
  RectTransform* MakeRect(const char* name = "r") { return GameObject::Create(name)->AddComponent<RectTransform>(); }
};

TEST_F(TweenTest, ReachesItsValueExactlyAtItsEndAndCompletesOnce) {
  // Has to come before the first maker call, since making a tween is what adds the system.
  EXPECT_EQ(engine().GetSystem<TweenSystem>(), nullptr);
  Transform* t = MakeTransform();
  // The three coordinates differ, so a tween of y that also wrote x or z would show in the
  // comparison at the end.
  t->SetLocalPosition({4.0f, 1.0f, 5.0f});
  int completed = 0;
  Tween tween = Tweens::LocalMoveY(t, 3.0f, 0.5f).OnComplete([&] { ++completed; });
  EXPECT_NE(engine().GetSystem<TweenSystem>(), nullptr);  // added on first use
  EXPECT_TRUE(tween.IsActive());

  Step(15);  // a quarter second: out-quad, the default, is 3/4 of the way
  EXPECT_NEAR(t->localPosition().y, 1.0f + 2.0f * 0.75f, 1e-4f);
  // 29 frames in all, one short of the end, where neither the final value nor the callback may
  // have come yet.
  Step(14);
  EXPECT_LT(t->localPosition().y, 3.0f);
  EXPECT_EQ(completed, 0);
  Step();  // 30 frames of 1/60 s: the end
  EXPECT_EQ(t->localPosition(), glm::vec3(4.0f, 3.0f, 5.0f));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Step(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t->localPosition().y, 3.0f);
}

TEST_F(TweenTest, EveryMakerDrivesItsPropertyToTheEnd) {
  Transform* t = MakeTransform();
  RectTransform* r = MakeRect();
  float value = 2.0f;
  struct Case {
    const char* name;
    // The maker is wrapped so that its tween is created only when its turn comes in the loop; made
    // in the table, all of them would run at once on the same objects.
    std::function<Tween()> make;
    std::function<bool()> atEnd;
  };
  // The order matters for the anchor cases: AnchorPosX expects the y of 20 left by AnchorPos, and
  // AnchorPosY expects the x of -200 left by AnchorPosX.
  const Case cases[] = {
      {"LocalMove", [&] { return Tweens::LocalMove(t, {1, 2, 3}, 0.2f); },
       [&] { return t->localPosition() == glm::vec3(1, 2, 3); }},
      {"Scale uniform", [&] { return Tweens::Scale(t, 0.5f, 0.2f); },
       [&] { return t->localScale() == glm::vec3(0.5f); }},
      {"Scale per axis", [&] { return Tweens::Scale(t, glm::vec3(1, 2, 3), 0.2f); },
       [&] { return t->localScale() == glm::vec3(1, 2, 3); }},
      {"AnchorPos", [&] { return Tweens::AnchorPos(r, {10, 20}, 0.2f); },
       [&] { return r->anchoredPosition() == glm::vec2(10, 20); }},
      {"AnchorPosX keeps y", [&] { return Tweens::AnchorPosX(r, -200, 0.2f); },
       [&] { return r->anchoredPosition() == glm::vec2(-200, 20); }},
      {"AnchorPosY keeps x", [&] { return Tweens::AnchorPosY(r, 200, 0.2f); },
       [&] { return r->anchoredPosition() == glm::vec2(-200, 200); }},
      {"To", [&] { return Tweens::To(nullptr, [&] { return value; }, [&](float v) { value = v; }, 7.0f, 0.2f); },
       [&] { return value == 7.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tween tween = c.make().SetEase(Ease::InOutBounce);
    // 6 of the 12 frames: InOutBounce is at exactly one half there, so no property can be at its
    // end by a bounce that touches it early.
    Step(6);
    EXPECT_FALSE(c.atEnd());
    Step(6);
    EXPECT_TRUE(c.atEnd());
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsPlayingAfterItsDelay) {
  Transform* t = MakeTransform();
  Tween tween = Tweens::LocalMoveY(t, 1.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Step(10);
  EXPECT_EQ(t->localPosition().y, 0.0f);
  // Waiting out the delay counts as playing; only a pause or the end changes that.
  EXPECT_TRUE(tween.IsPlaying());
  t->SetLocalPosition({0, 0.5f, 0});  // moved by someone else while the tween waits
  Step(35);                           // 0.25 s into the tween
  // Halfway from the moved value: 0.5 + 0.5 * 0.5 = 0.75. A start read when the tween was made
  // would give 0.5.
  EXPECT_NEAR(t->localPosition().y, 0.75f, 1e-3f);
  Step(15);
  EXPECT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(TweenTest, DestroyedTargetEndsItSilently) {
  Transform* t = MakeTransform();
  int completed = 0;
  Tween tween = Tweens::Scale(t, 2.0f, 0.5f).OnComplete([&] { ++completed; });
  Step(10);
  engine::Destroy(t->gameObject());
  Step();  // the object goes at the end of this frame
  EXPECT_FALSE(tween.IsActive());
  Step(60);  // under the address sanitizer a touch of the freed transform would fail here
  EXPECT_EQ(completed, 0);
  // Completing through the handle must not work either, because the tween ended with its target
  // and there is nothing left to jump to.
  tween.Kill(true);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  int completedA = 0;
  int completedB = 0;
  Tween ta = Tweens::LocalMoveY(a, 1.0f, 1.0f).OnComplete([&] { ++completedA; });
  Tween tb = Tweens::LocalMoveY(b, 1.0f, 1.0f).OnComplete([&] { ++completedB; });
  Step(6);
  // Taken before the kill, so a kill that moved the value would be noticed as well as a later
  // frame that did.
  const float stoppedAt = a->localPosition().y;
  ta.Kill();
  // Completing happens inside the call: the value and the callback are checked below with no Step
  // between.
  tb.Kill(true);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(b->localPosition().y, 1.0f);
  EXPECT_EQ(completedB, 1);
  Step(60);
  EXPECT_EQ(a->localPosition().y, stoppedAt);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(completedB, 1);
  tb.Kill(true);  // a stale handle: nothing happens
  EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, PausedTweenHoldsItsValueAndPlaysOnWhenResumed) {
  Transform* t = MakeTransform();
  Tween tween = Tweens::LocalMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear);
  Step(15);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // A full second, twice the length of the tween, so a clock that ran on during the pause would
  // have ended it.
  Step(60);
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
  tween.Play();
  // 15 frames before the pause and 15 after make up the 30 of the tween; the 60 paused ones do not
  // count.
  Step(15);
  EXPECT_EQ(t->localPosition().y, 1.0f);
}

TEST_F(TweenTest, GameTimeTweenWaitsWhileTimeIsStoppedAndUnscaledOneRuns) {
  Transform* scaled = MakeTransform("scaled");
  Transform* unscaled = MakeTransform("unscaled");
  Tweens::LocalMoveY(scaled, 1.0f, 0.5f);
  Tweens::LocalMoveY(unscaled, 1.0f, 0.5f).SetUnscaledTime();
  engine::Time::SetTimeScale(0.0f);
  // 30 frames are 0.5 s of unscaled time, the full length of one tween, and no game time at all
  // for the other.
  Step(30);
  EXPECT_EQ(scaled->localPosition().y, 0.0f);
  EXPECT_EQ(unscaled->localPosition().y, 1.0f);
  // The scale belongs to Time and not to a tween, so it is put back before the test ends.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, CompletionCallbackMayStartAndKillTweens) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  Transform* c = MakeTransform("c");
  Tween tc = Tweens::LocalMoveY(c, 1.0f, 1.0f);
  // Declared out here because the callback assigns it; a handle local to the callback would be
  // gone when the later frames run.
  Tween tb;
  std::vector<std::string> log;
  Tweens::LocalMoveY(a, 1.0f, 0.1f).OnComplete([&] {
    log.push_back("a done");
    tc.Kill();
    // Made inside the tween phase: plays from the next frame.
    tb = Tweens::LocalMoveY(b, 1.0f, 0.1f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("b done"); });
    // Many new tweens at once make the pool grow while its slots are in use.
    for (int i = 0; i < 100; ++i) Tweens::LocalMoveY(b, 1.0f, 5.0f).Kill();
  });
  Step(6);
  EXPECT_EQ(log, std::vector<std::string>{"a done"});
  EXPECT_FALSE(tc.IsActive());
  // The first tween ended in this sixth frame, so the one made in its callback has not moved
  // anything yet.
  EXPECT_EQ(b->localPosition().y, 0.0f);
  Step(3);
  // Three of its six frames have passed. The hundred tweens on the same object were killed at once
  // and without completing, so they do not disturb the value.
  EXPECT_NEAR(b->localPosition().y, 0.5f, 1e-4f);
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "b done"}));
  // The tween was killed in frame 6, so this value must already be final; the 60 frames below
  // would otherwise carry it to 1.
  const float cAt = c->localPosition().y;
  Step(60);
  EXPECT_EQ(c->localPosition().y, cAt);
}

TEST_F(TweenTest, KillByTargetEndsOnlyWhatAnimatesIt) {
  Transform* t = MakeTransform("t");
  Transform* u = MakeTransform("u");
  int completed = 0;
  Tweens::LocalMoveY(t, 1.0f, 1.0f).OnComplete([&] { ++completed; });
  Tweens::NewSequence().Append(Tweens::Scale(t, 2.0f, 1.0f)).Join(Tweens::Scale(u, 2.0f, 1.0f));
  Tween other = Tweens::LocalMoveY(u, 1.0f, 1.0f);
  Step(6);
  // Two are counted: the lone move and the scale step inside the sequence. The sequence itself and
  // the tweens of the other object do not count.
  EXPECT_EQ(Tweens::Kill(t, true), 2);
  EXPECT_EQ(t->localPosition().y, 1.0f);
  EXPECT_EQ(t->localScale(), glm::vec3(2.0f));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(other.IsActive());
  engine().StepSeconds(1.0);
  // The sequence had 0.9 s left when the kill came, so the 1.0 s above takes it past its end.
  EXPECT_EQ(u->localScale(), glm::vec3(2.0f));  // the sequence played on without t's step
  EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, StaleHandleNeverReachesTheTweenThatReusesItsSlot) {
  Transform* t = MakeTransform();
  Tween first = Tweens::LocalMoveY(t, 1.0f, 0.1f);
  Step(6);
  // The slot is free only once the first tween has ended; without that the pool check below would
  // mean nothing.
  ASSERT_FALSE(first.IsActive());
  Tween second = Tweens::LocalMoveY(t, 2.0f, 0.1f);
  EXPECT_EQ(TweenSystem::Current().PoolSize(), 1u);  // the slot was reused
  // Both handles now refer to the same slot, so only something beyond the slot index can keep this
  // call away from the second tween.
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(first == second);
  EXPECT_FALSE(Tween{}.IsActive());
}

TEST_F(TweenTest, DefaultEaseCanBeChangedForNewTweens) {
  Transform* t = MakeTransform();
  Tweens::SetDefaultEase(Ease::Linear);
  Tweens::LocalMoveY(t, 1.0f, 0.5f);
  Step(15);
  // Halfway in time. The usual out-quad would be at 0.75 here, so the value tells the two defaults
  // apart.
  EXPECT_NEAR(t->localPosition().y, 0.5f, 1e-4f);
}

TEST_F(TweenTest, MissingTargetIsLoggedAndGivesAStaleHandle) {
  engine::LogCapture capture;
  Tween tween = Tweens::AnchorPosX(nullptr, 1.0f, 0.3f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "Tweens::AnchorPosX: no target"), 1);
}

TEST_F(TweenTest, SteadyFramesAllocateNothing) {
  Transform* t = MakeTransform();
  RectTransform* r = MakeRect();
  float value = 0.0f;
  // A thousand tweens with four lengths and different curves. Endless loops keep them alive, so
  // none ends and none is made while allocations are counted.
  for (int i = 0; i < 250; ++i) {
    Tweens::LocalMoveY(t, 1.0f, 0.5f).SetLoops(-1);
    Tweens::Scale(t, 2.0f, 0.7f).SetLoops(-1).SetEase(Ease::OutBounce);
    Tweens::AnchorPos(r, {1, 2}, 0.3f).SetLoops(-1).SetEase(Ease::InOutElastic);
    Tweens::To(t, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f).SetLoops(-1);
  }
  Tweens::NewSequence()
      .Append(Tweens::Scale(t, 0.9f, 0.2f))
      .AppendCallback([&] { value += 1.0f; })
      .Append(Tweens::Scale(t, 1.1f, 0.2f))
      .SetLoops(-1);
  Step(3);  // the new tweens join the frame walk
  // Must be created after the frames above, or the setup and the first walk over the new tweens
  // would be counted.
  testing_support::AllocationWatch watch;
  // Two seconds: the slowest tween, at 0.7 s, starts over twice and the 0.4 s sequence several
  // times, so restarts and sequence callbacks are measured too.
  Step(120);
  EXPECT_EQ(watch.Count(), 0u);
}

}  // namespace
