// The state of a run goes with its engine: what one engine sets is gone in the
// next, and a reference kept from an earlier run never names a later object.
#include "engine/core/engine_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/time.h"
#include "engine/input/screen.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/resource/resources.h"
#include "engine/scene/game_object.h"
#include "engine/text/localization.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

struct Counted {
  static inline int live = 0;
  Counted() { ++live; }
  ~Counted() { --live; }
  int value = 0;
};

using EngineContextTest = testing_support::EngineTest;

TEST_F(EngineContextTest, WhatOneEngineSetsIsGoneInTheNext) {
  Screen::SetSize(1280, 720);
  QualitySettings::SetQualityLevel(2);
  RenderSettings::SetFog(Color::Black(), 1.0f, 2.0f);
  Time::SetTimeScale(0.25f);
  Step(3);
  Resources::Provide("Test/Thing", std::make_shared<const std::string>("made in the first run"));
  Resources::SetContentDirectory("/nowhere");
  Application::Quit();
  Localization::LoadText("en", R"({"k_yes": "Yes"})", "en.json");
  auto* object = GameObject::Create("Eye");
  object->SetTag("MainCamera");
  object->AddComponent<Camera>();
  const size_t live = LiveObjectCount();
  ASSERT_GT(live, 0u);

  RestartEngine();
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(RenderSettings::fogStart(), 60.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_EQ(Time::GameTime(), 0.0);
  EXPECT_EQ(Resources::Load<std::string>("Test/Thing"), nullptr);
  EXPECT_TRUE(Resources::contentDirectory().empty());
  EXPECT_FALSE(Application::IsQuitRequested());
  EXPECT_FALSE(Localization::Has("k_yes"));
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(LiveObjectCount(), 0u);
}

TEST_F(EngineContextTest, AReferenceFromAnEarlierRunNamesNothingLater) {
  Ref<GameObject> old = GameObject::Create("First run");
  ASSERT_NE(old, nullptr);
  RestartEngine();
  // The new run's table fills the same slot indexes again, at higher generations.
  Ref<GameObject> fresh;
  while (fresh.Id().index < old.Id().index) fresh = GameObject::Create("Second run");
  EXPECT_EQ(fresh.Id().index, old.Id().index);
  EXPECT_EQ(old, nullptr);
  EXPECT_NE(fresh, nullptr);
}

TEST(EngineContext, StatesAreMadeOnFirstUseAndGoWithTheirContext) {
  {
    EngineContext outer;
    EXPECT_EQ(&EngineContext::Current(), &outer);
    outer.Get<Counted>().value = 7;
    EXPECT_EQ(Counted::live, 1);
    {
      EngineContext inner;
      EXPECT_EQ(EngineContext::Current().Get<Counted>().value, 0);  // a state of its own
      EXPECT_EQ(Counted::live, 2);
    }
    EXPECT_EQ(&EngineContext::Current(), &outer);
    EXPECT_EQ(Counted::live, 1);
    EXPECT_EQ(EngineContext::Current().Get<Counted>().value, 7);
  }
  EXPECT_EQ(Counted::live, 0);
}

// A state that reaches another while its context goes.
template <int N>
struct Reacher {
  ~Reacher() { EngineContext::CurrentState<Counted>().value = 1; }
};

TEST(EngineContext, TheCurrentStateFollowsTheCurrentContext) {
  std::optional<EngineContext> outer;
  outer.emplace();
  EngineContext::CurrentState<Counted>().value = 7;
  {
    EngineContext inner;
    EXPECT_EQ(EngineContext::CurrentState<Counted>().value, 0);
    EngineContext::CurrentState<Counted>().value = 3;
  }
  EXPECT_EQ(EngineContext::CurrentState<Counted>().value, 7);
  // A context made where the last one stood has none of its states.
  outer.reset();
  EXPECT_EQ(Counted::live, 0);
  outer.emplace();
  EXPECT_EQ(EngineContext::CurrentState<Counted>().value, 0);
  outer.reset();

  // States go newest first: the last reaches Counted before it goes, the first
  // after, and finds one made anew, which goes too.
  outer.emplace();
  EngineContext::CurrentState<Reacher<0>>();
  EngineContext::CurrentState<Counted>().value = 5;
  EngineContext::CurrentState<Reacher<1>>();
  outer.reset();
  EXPECT_EQ(Counted::live, 0);
}

}  // namespace
}  // namespace engine
