// The player's sounds and particles as the trigger handling plays them.
#include "game/player/player_effect_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/player/player_fixture.h"

namespace {

using halvick::test::PlayerTest;

// Checks which sounds and particles the player's effect manager starts, stops or leaves alone.
// Some tests drive it through trigger volumes moved onto the player, others call it directly on
// the fixture's rig. Sound is judged in two ways: voices show what is playing at that moment,
// while the history also keeps what was started earlier.
class PlayerEffects : public PlayerTest {
 protected:
  int Voices(const std::string& clip) {
    int count = 0;
    // A voice may have no clip, so that is checked first; each match adds 1.
    for (const auto& v : engine::AudioSystem::Current().voices()) count += v.clip && v.clip->name == clip;
    return count;
  }
};

TEST_F(PlayerEffects, StartHidesTheLastingEffects) {
  EXPECT_EQ(rig.effects->audioSource, rig.player->GetComponent<engine::AudioSource>());
  EXPECT_FALSE(rig.itemParticles->gameObject()->activeSelf());
  EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf());
  EXPECT_FALSE(rig.speedParticles->gameObject()->activeSelf());
}

TEST_F(PlayerEffects, TwoCoinsInOneFrameOverlap) {
  StartLevel();
  engine::BoxCollider* a = Volume("Coin");
  engine::BoxCollider* b = Volume("Coin");
  a->transform()->SetPosition(PlayerPosition());
  // Both boxes are 1 unit wide, so a 0.2 shift still overlaps the player and both entries arrive
  // in the same step.
  b->transform()->SetPosition(PlayerPosition() + glm::vec3(0.2f, 0, 0));
  Step();
  EXPECT_EQ(rig.player->CoinCollected(), 2);
  EXPECT_EQ(Voices("Coin"), 2);
}

TEST_F(PlayerEffects, SplashIsNeverDoubledInAZone) {
  StartLevel();
  GrowTo(5);
  engine::AudioSystem::Current().ClearHistory();
  Enter(Volume("Destroy", {3, 9, 3}));
  // With the entry frame this is 17 frames of 1/64 s, about 0.27 s, so the first splash is still
  // sounding at each cube loss.
  StepSeconds(0.25);  // three cubes taken while the 0.5 s splash plays
  EXPECT_EQ(Cubes().size(), 2u);
  int splashes = 0;
  for (const auto& p : engine::AudioSystem::Current().history()) splashes += p.clip == "Water";
  EXPECT_EQ(splashes, 1);
  EXPECT_TRUE(rig.splash->isPlaying());
}

TEST_F(PlayerEffects, ImpactIsPlayedOnEveryObstacleEntry) {
  StartLevel();
  // The stack is a single cube here, so a block 3 high ends the run, and the sound must still be
  // played.
  Enter(Volume("ObstacleSingle", {1, 3, 1}));  // a crash
  int impacts = 0;
  for (const auto& p : engine::AudioSystem::Current().history()) impacts += p.clip == "Impact" && p.volume == 0.7f;
  EXPECT_EQ(impacts, 1);
}

TEST_F(PlayerEffects, ResetLeavesTheSpeedParticlesToTheirStop) {
  rig.effects->PlaySpeedUp();
  rig.effects->PlayItemCollect();
  rig.effects->PlayWaterEffect();
  rig.effects->Reset();
  EXPECT_TRUE(rig.speedParticles->gameObject()->activeSelf());
  EXPECT_TRUE(rig.speedParticles->isEmitting());
  EXPECT_FALSE(rig.itemParticles->gameObject()->activeSelf());
  EXPECT_FALSE(rig.waterParticles->gameObject()->activeSelf());
  rig.effects->StopSpeedUp();
  EXPECT_FALSE(rig.speedParticles->gameObject()->activeSelf());
}

TEST_F(PlayerEffects, VictoryEffectTakesTheTemplatesPlacementUnderTheParent) {
  rig.effects->PlayVictoryEffect(camera->transform());
  ASSERT_EQ(camera->transform()->childCount(), 1);
  // The template's position is kept as a local offset; kept as a world position, it would read
  // differently under the raised, tilted camera.
  EXPECT_TRUE(halvick::test::NearVec(camera->transform()->GetChild(0)->localPosition(), {0, 1, 2}));
  rig.effects->PlayVictoryEffect(nullptr);  // no parent: nothing
}

TEST_F(PlayerEffects, EmptyFieldsPlayNothing) {
  auto* object = engine::GameObject::Create("Bare");
  auto* bare = object->AddComponent<PlayerEffectManager>();
  // Lets the new component's start-up run before its methods are called.
  Step();
  bare->PlayCoinCollect();
  bare->PlayCubeCollect();
  bare->PlayItemCollect();
  bare->StopItemEffect();
  bare->PlayWaterEffect();
  bare->PlayWaterSplashEffect();
  bare->StopWaterEffect();
  bare->PlayImpactEffect();
  bare->PlaySpeedUp();
  bare->StopSpeedUp();
  bare->PlayVictoryEffect(camera->transform());
  bare->Reset();
  // The level is never started, so the history holds nothing from play.
  EXPECT_TRUE(engine::AudioSystem::Current().history().empty());
  EXPECT_EQ(camera->transform()->childCount(), 0);
}

}  // namespace
