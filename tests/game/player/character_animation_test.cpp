// The character's animation controller (content/Animation/Character.json) with
// the ResetIdle hook, and the CharacterModel that poses the figure from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/animation_state_machine.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/resources.h"
#include "game/art/character_poses.h"
#include "game/player/character_components.h"
#include "game/player/character_model.h"
#include "game/player/reset_idle.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::AnimationHash;
using engine::AnimationStateMachine;

constexpr float kStep = 1.0f / 60.0f;

// Registers the components and sets the content directory before loading, so the tests run on the
// real controller file and not on a stand-alone sample.
std::shared_ptr<const engine::AnimatorController> CharacterController() {
  RegisterCharacterComponents();
  engine::Resources::SetContentDirectory(HALVICK_CONTENT_DIR);
  return engine::Resources::Load<engine::AnimatorController>("Animation/Character");
}

// The state info carries only a hash, so the name is found by comparing it with the id of each
// state. "?" means that none matched, which makes a failed expectation readable.
std::string StateName(const AnimationStateMachine& m) {
  const engine::AnimatorStateInfo info = m.GetCurrentAnimatorStateInfo(0);
  for (const auto& state : m.controller().states()) {
    if (state.id == info.nameHash) return state.name;
  }
  return "?";
}

void Advance(AnimationStateMachine& m, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) m.Update(kStep);
}

class CharacterAnimationTest : public ::testing::Test {
 protected:
  // Also called by hand inside loops to give each case a fresh machine, with no state or parameter
  // left from the case before.
  void SetUp() override {
    controller_ = CharacterController();
    ASSERT_NE(controller_, nullptr);
    machine_ = std::make_unique<AnimationStateMachine>(controller_);
  }
  AnimationStateMachine& m() { return *machine_; }

  // A member, so capturing begins before SetUp loads the controller and messages from the load are
  // counted too.
  engine::LogCapture log_;
  std::shared_ptr<const engine::AnimatorController> controller_;
  std::unique_ptr<AnimationStateMachine> machine_;
};

TEST_F(CharacterAnimationTest, OffersTheParametersAndStatesThePlayerUses) {
  for (const char* p : {"Win", "Falling", "Jump", "Idle", "Dead", "DeadRandom"}) {
    EXPECT_GE(controller_->FindParameter(AnimationHash(p)), 0) << p;
  }
  // Every state's pose is a clip the renderer knows.
  for (const auto& state : controller_->states()) {
    EXPECT_NE(halvick::art::FindCharacterClip(state.pose), nullptr) << state.name << " poses " << state.pose;
  }
  EXPECT_EQ(StateName(m()), "Idle");
  // -1 means that no variation is chosen; 0 and 1 select one.
  EXPECT_EQ(m().GetInteger(ResetIdle::Anim_Property_Idle), -1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

// The number must stay set while the variation plays and return to -1 when it ends. Otherwise Idle
// would enter the same variation again.
TEST_F(CharacterAnimationTest, IdleVariationPlaysOnceAndResetsTheIdleNumber) {
  struct Case {
    int idle;
    const char* state;
    float length;
  };
  for (const Case& c : {Case{0, "Idle0", 2.4f}, Case{1, "Idle1", 1.6f}}) {
    SetUp();
    m().SetInteger(ResetIdle::Anim_Property_Idle, c.idle);
    m().Update(kStep);
    EXPECT_EQ(StateName(m()), c.state);
    // Stops 0.1 s short of the clip's end, and the 0.2 s below then crosses it. For Idle0 that is
    // 138 frames after the first update, then 12 more.
    Advance(m(), c.length - 0.1f);
    EXPECT_EQ(StateName(m()), c.state);
    EXPECT_EQ(m().GetInteger(ResetIdle::Anim_Property_Idle), c.idle);
    Advance(m(), 0.2f);
    EXPECT_EQ(StateName(m()), "Idle") << c.state;
    EXPECT_EQ(m().GetInteger(ResetIdle::Anim_Property_Idle), -1) << c.state;
    // Longer than either variation, so a second start would show up as a number or state that is
    // not back at rest.
    Advance(m(), 5.0f);
    EXPECT_EQ(StateName(m()), "Idle") << "a variation plays once per choice";
  }
}

// The reset belongs to leaving the state, not to reaching the clip's end: a jump in the second
// frame must trigger it as well.
TEST_F(CharacterAnimationTest, LeavingAVariationByAJumpAlsoResetsTheIdleNumber) {
  m().SetInteger(ResetIdle::Anim_Property_Idle, 1);
  m().Update(kStep);
  m().SetTrigger(AnimationHash("Jump"));
  m().Update(kStep);
  EXPECT_EQ(StateName(m()), "Jump");
  EXPECT_EQ(m().GetInteger(ResetIdle::Anim_Property_Idle), -1);
  Advance(m(), 0.6f);
  EXPECT_EQ(StateName(m()), "Idle");
}

// Each trigger is sent while the other clip has barely begun, so the switch can't be explained by
// the first clip having ended.
TEST_F(CharacterAnimationTest, JumpAndFallingReturnToIdleAndInterruptEachOther) {
  m().SetTrigger(AnimationHash("Falling"));
  m().Update(kStep);
  EXPECT_EQ(StateName(m()), "Falling");
  m().SetTrigger(AnimationHash("Jump"));
  m().Update(kStep);
  EXPECT_EQ(StateName(m()), "Jump");
  m().SetTrigger(AnimationHash("Falling"));
  m().Update(kStep);
  EXPECT_EQ(StateName(m()), "Falling");
  Advance(m(), 0.7f);
  EXPECT_EQ(StateName(m()), "Idle");
}

// Four starting states by three variants: a crash can come at any moment, even during an idle
// variation.
TEST_F(CharacterAnimationTest, DeadPicksTheVariantOfDeadRandomFromAnyState) {
  for (const char* before : {"Idle", "Jump", "Falling", "Idle1"}) {
    for (int variant = 0; variant < 3; ++variant) {
      SetUp();
      // Play puts the machine straight into the starting state, with no trigger or transition
      // needed.
      m().Play(before);
      // The variant is in place before the update that takes the Dead trigger, because that update
      // already picks the state.
      m().SetInteger(AnimationHash("DeadRandom"), variant);
      m().SetTrigger(AnimationHash("Dead"));
      m().Update(kStep);
      const std::string expected = "Dead" + std::to_string(variant);
      EXPECT_EQ(StateName(m()), expected) << "from " << before;
      Advance(m(), 5.0f);
      EXPECT_EQ(StateName(m()), expected) << "a crash holds its last pose";
      // A phase of 1 is the clip's end: the pose neither wraps to the start nor runs past it.
      EXPECT_FLOAT_EQ(m().CurrentPose().phase, 1.0f);
    }
  }
}

// Win has no way out by itself, so a reset has to call Play. That takes effect at once, as the
// check without an update in between shows.
TEST_F(CharacterAnimationTest, WinLoopsUntilIdleIsPlayedOnReset) {
  m().SetTrigger(AnimationHash("Win"));
  m().Update(kStep);
  EXPECT_EQ(StateName(m()), "Win");
  Advance(m(), 5.0f);
  EXPECT_EQ(StateName(m()), "Win");
  m().Play("Idle");
  EXPECT_EQ(StateName(m()), "Idle");
}

// [SECTION] CharacterModel

class CharacterModelTest : public testing_support::EngineTest {};

// Activation builds the parts, and the frames after it copy the animator's pose onto them.
TEST_F(CharacterModelTest, BuildsTheFigureAndPosesItFromTheAnimator) {
  auto controller = CharacterController();
  ASSERT_NE(controller, nullptr);
  auto* object = engine::GameObject::Create("Character");
  // Kept inactive while the components are added, so that index is set before activation builds
  // the figure from it.
  object->SetActive(false);
  auto* animator = object->AddComponent<engine::Animator>(controller);
  auto* model = object->AddComponent<CharacterModel>();
  model->index = 14;  // wraps to character 2
  object->SetActive(true);

  std::vector<engine::MeshRenderer*> renderers;
  object->GetComponentsInChildren(renderers);
  ASSERT_EQ(renderers.size(), static_cast<size_t>(halvick::art::kCharacterPartCount));
  for (auto* r : renderers) {
    ASSERT_NE(r->mesh, nullptr);
    EXPECT_FALSE(r->mesh->data.Empty());
    EXPECT_NE(r->sharedMaterial(), nullptr);
  }
  engine::Transform* head = model->Part(halvick::art::CharacterPart::Head);
  ASSERT_NE(head, nullptr);
  // The head hangs from the body, so its pose is relative to the body and follows it.
  EXPECT_EQ(head->parent(), model->Part(halvick::art::CharacterPart::Body));

  Step();
  // Taken while idle, as the arm rotation that the crash pose must differ from.
  const glm::quat idleArm = model->Part(halvick::art::CharacterPart::ArmL)->localRotation();
  animator->SetInteger(AnimationHash("DeadRandom"), 2);
  animator->SetTrigger(AnimationHash("Dead"));
  Step(90);  // past the end of the crash clip: the figure holds its last pose
  const halvick::art::CharacterPose last = halvick::art::SampleCharacterPose("Dead2", 1.0f);
  const auto hips = static_cast<size_t>(halvick::art::CharacterPart::Hips);
  engine::Transform* hipsPart = model->Part(halvick::art::CharacterPart::Hips);
  // A pose offset is added to the part's rest offset and does not replace it, so the expected hip
  // position is the sum of both at phase 1.
  EXPECT_LT(glm::distance(hipsPart->localPosition(),
                          halvick::art::MakeCharacter(2).parts[hips].restOffset + last[hips].offset),
            1e-4f);
  // The quaternions are compared as plain four-component vectors, since glm::distance works on
  // vectors. A clear difference shows that rotations are applied as well as offsets.
  EXPECT_GT(glm::distance(glm::vec4(idleArm.x, idleArm.y, idleArm.z, idleArm.w),
                          [&] {
                            glm::quat q = model->Part(halvick::art::CharacterPart::ArmL)->localRotation();
                            return glm::vec4(q.x, q.y, q.z, q.w);
                          }()),
            1e-3f);
}

}  // namespace
