// The loading scene's component: the play scene is loaded with activation held
// and replaces the loading scene at the first check (at once, then every
// second) that finds it loaded (0.9) and the save data ready, in either order.
#include "game/level/loading_controller.h"

#include <gtest/gtest.h>

#include "engine/platform/application.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_queries.h"
#include "engine/ui/ui_image.h"
#include "game/data/database_loader.h"
#include "tests/support/catalogue.h"
#include "tests/support/platform_fixture.h"

namespace {

// A save-data loader whose loading waits for the test: not ready until Finish.
class SlowDatabaseLoader : public DatabaseLoader {
 public:
  void Awake() override {}
  void Finish() { DatabaseLoader::Awake(); }
};

class LoadingControllerTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    engine().scenes().SetSceneSource([this](std::string_view name) -> engine::SceneManager::SceneBuilder {
      if (name != "Play") return {};
      return [this](engine::Scene& scene, std::string&) {
        ++playBuilds_;
        engine::Lifecycle::Current().CreateObject("Play Root", nullptr, &scene);
        return true;
      };
    });

    loader_ = engine::GameObject::Create("DatabaseLoader")->AddComponent<SlowDatabaseLoader>();
    loader_->SetShopConfig(testing_support::DefaultOnlyCatalogue());

    // The bar outlives the switch here so that its last fill can be read.
    auto* barObject = engine::GameObject::Create("Fill");
    engine::DontDestroyOnLoad(barObject);
    bar_ = barObject->AddComponent<engine::UiImage>();
    auto* object = engine::GameObject::Create("Loading");
    loading_ = object->AddComponent<LoadingController>();
    loading_->loadingBar = bar_;
  }
  bool Switched() const { return engine::FindGameObject("Play Root") != nullptr; }

  int playBuilds_ = 0;
  engine::Ref<SlowDatabaseLoader> loader_;
  engine::Ref<engine::UiImage> bar_;
  engine::Ref<LoadingController> loading_;
};

TEST_F(LoadingControllerTest, SaveDataReadyFirstSwitchesAtTheFirstCheckAfterLoading) {
  loader_->Finish();
  ASSERT_TRUE(loader_->IsReady());
  Step();  // Start: the first check finds nothing loaded yet; the scene is built at the frame's end
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 0.0f);
  ASSERT_NE(loading_->ao, nullptr);
  EXPECT_FALSE(loading_->ao->allowSceneActivation);
  EXPECT_FLOAT_EQ(loading_->ao->progress(), 0.9f);
  EXPECT_EQ(playBuilds_, 1);

  engine().StepSeconds(0.95);
  EXPECT_FALSE(Switched());
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 0.0f);
  engine().StepSeconds(0.1);
  EXPECT_TRUE(Switched());
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 1.0f);
  EXPECT_EQ(loading_, nullptr);  // gone with the loading scene
  EXPECT_NE(loader_, nullptr);   // the save data survives the change
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Play");
  EXPECT_EQ(playBuilds_, 1);
}

TEST_F(LoadingControllerTest, LoadedFirstWaitsAtNinetyPercentForTheSaveData) {
  Step();
  engine().StepSeconds(3.5);  // checks at 1, 2 and 3 s find the scene loaded, the data not ready
  EXPECT_FALSE(Switched());
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 0.9f);
  EXPECT_FLOAT_EQ(loading_->ao->progress(), 0.9f);

  loader_->Finish();
  engine().StepSeconds(0.45);
  EXPECT_FALSE(Switched());  // only at the next check, at 4 s
  engine().StepSeconds(0.1);
  EXPECT_TRUE(Switched());
  EXPECT_FLOAT_EQ(bar_->fillAmount(), 1.0f);
  EXPECT_EQ(loading_, nullptr);
}

}  // namespace
