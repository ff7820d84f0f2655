// Fuzz target of animation data: arbitrary bytes as an animator controller,
// then a state machine of an accepted one driven through every parameter and
// a few seconds. Whatever the input, reading gives a controller or an error
// naming the file; a machine never leaves its states.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/animation_state_machine.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "animation_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (engine::Log::SetConsoleEnabled(false), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::AnimatorControllerLoad load = engine::AnimatorController::Parse(text, "Animation/Fuzz.json");
  Require((load.controller == nullptr) != load.error.empty(), "a controller or an error, never both");
  if (!load) {
    fuzz::RequireNamesFile(load.error, "Animation/Fuzz.json", "animation_fuzz");
    return 0;
  }
  engine::AnimationStateMachine machine(load.controller);
  for (const auto& parameter : load.controller->parameters()) {
    machine.SetTrigger(parameter.id);
    machine.SetInteger(parameter.id, 1);
    machine.SetFloat(parameter.id, 0.5f);
    machine.SetBool(parameter.id, true);
    machine.Update(0.1f);
  }
  for (int frame = 0; frame < 120; ++frame) machine.Update(1.0f / 30.0f);
  const int32_t state = machine.GetCurrentAnimatorStateInfo(0).nameHash;
  Require(load.controller->states().empty() || load.controller->FindState(state) >= 0, "the machine left its states");
  return 0;
}
