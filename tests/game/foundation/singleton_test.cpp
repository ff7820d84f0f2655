// The single-instance lookup: find, make, duplicates, rebinding and the
// quitting flag, each manager type on its own.
#include "game/foundation/singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Each test has manager types of its own (the flag and the slot last for one
// engine's run; a type of its own keeps a test readable on its own).
#define TEST_MANAGER(Name)                                                 \
  class Name : public Singleton<Name> {                                    \
   public:                                                                 \
    static constexpr const char* kTypeName = "Tobrenn.Test." #Name;        \
  };
TEST_MANAGER(FoundManager)
TEST_MANAGER(MadeManager)
TEST_MANAGER(DuplicateManager)
TEST_MANAGER(RebindManager)
TEST_MANAGER(QuittingManager)
TEST_MANAGER(PartlyHiddenManager)
TEST_MANAGER(NeighbourManager)
#undef TEST_MANAGER

const std::string kQuitWarning(const char* name) {
  return std::string("[Singleton] Instance '") + name +
         "' already destroyed on application quit. Won't create again - returning null.";
}

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, FindsThePlacedManagerWithoutLogging) {
  auto* placed = engine::GameObject::Create("Manager")->AddComponent<FoundManager>();
  LogCapture log;
  EXPECT_EQ(FoundManager::Instance(), placed);
  EXPECT_EQ(FoundManager::Instance(), placed);
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(SingletonTest, MakesANamedObjectWhenNoneExists) {
  LogCapture log;
  MadeManager* made = MadeManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) Tobrenn.Test.MadeManager");
  EXPECT_EQ(made->gameObject()->hideFlags(), engine::kHideNone);
  EXPECT_EQ(made->gameObject()->scene(), engine::SceneManager::Current().activeScene());
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Messages()[0].text,
            "[Singleton] An instance of Tobrenn.Test.MadeManager is needed in the scene, so "
            "'(singleton) Tobrenn.Test.MadeManager (GameObject)' was created.");
  Step(3);
  EXPECT_EQ(MadeManager::Instance(), made);
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(SingletonTest, DuplicatesLogAnErrorOnceAndReturnOne) {
  auto* first = engine::GameObject::Create("A")->AddComponent<DuplicateManager>();
  auto* second = engine::GameObject::Create("B")->AddComponent<DuplicateManager>();
  LogCapture log;
  DuplicateManager* got = DuplicateManager::Instance();
  EXPECT_TRUE(got == first || got == second);
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_EQ(log.Messages()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Messages()[0].text,
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening the scene might fix it.");
  EXPECT_EQ(DuplicateManager::Instance(), got);
  EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(SingletonTest, LooksAgainAfterTheBoundObjectIsDestroyed) {
  auto* placed = engine::GameObject::Create("Manager")->AddComponent<RebindManager>();
  ASSERT_EQ(RebindManager::Instance(), placed);
  auto* inactive = engine::GameObject::Create("Spare");
  inactive->AddComponent<RebindManager>();
  inactive->SetActive(false);  // inactive managers are not found
  engine::Destroy(placed->gameObject());
  EXPECT_EQ(RebindManager::Instance(), placed);  // still there until the frame ends
  Step();
  LogCapture log;
  RebindManager* made = RebindManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "(singleton) Tobrenn.Test.RebindManager");
  EXPECT_EQ(log.Count(LogLevel::Info), 1);
}

TEST_F(SingletonTest, DestroyingASurvivingManagerEndsTheLookups) {
  auto* manager = QuittingManager::Instance();
  manager->gameObject()->SetHideFlags(engine::kDontSave | engine::kHideInHierarchy);
  engine::Destroy(manager->gameObject());
  Step();
  LogCapture log;
  for (int read = 0; read < 2; ++read) EXPECT_EQ(QuittingManager::Instance(), nullptr);
  ASSERT_EQ(log.Messages().size(), 2u);
  for (const auto& m : log.Messages()) {
    EXPECT_EQ(m.level, LogLevel::Warning);
    EXPECT_EQ(m.text, kQuitWarning("Tobrenn.Test.QuittingManager"));
  }
  // Not even a placed manager is handed out any more.
  engine::GameObject::Create("Late")->AddComponent<QuittingManager>();
  EXPECT_EQ(QuittingManager::Instance(), nullptr);
}

TEST_F(SingletonTest, OnlyTheWholeDontSaveMaskCounts) {
  auto* manager = PartlyHiddenManager::Instance();
  manager->gameObject()->SetHideFlags(engine::kDontSaveInEditor | engine::kDontSaveInBuild);
  engine::Destroy(manager->gameObject());
  Step();
  LogCapture log;
  EXPECT_NE(PartlyHiddenManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SingletonTest, EachTypeKeepsItsOwnQuittingFlag) {
  auto* manager = QuittingManager::Instance();
  ASSERT_NE(manager, nullptr);  // a new engine starts with no flag set
  manager->gameObject()->SetHideFlags(engine::kDontSave);
  engine::Destroy(manager->gameObject());
  Step();
  LogCapture log;
  ASSERT_EQ(QuittingManager::Instance(), nullptr);
  EXPECT_NE(NeighbourManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Tobrenn.Test.NeighbourManager"), 1);
}

// The quitting flag and the instance slot are state of the run: the next
// engine makes its manager again, as a new start of the program does.
TEST_F(SingletonTest, ANewEngineForgetsTheQuitAndTheInstance) {
  auto* manager = QuittingManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->gameObject()->SetHideFlags(engine::kDontSave);
  engine::Destroy(manager->gameObject());
  Step();
  {
    LogCapture quiet;
    ASSERT_EQ(QuittingManager::Instance(), nullptr);
  }
  RestartEngine();
  LogCapture log;
  QuittingManager* again = QuittingManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Info, "Tobrenn.Test.QuittingManager"), 1);  // made anew, not a stale slot
}

}  // namespace
