// An animator controller: the authored, read-only description of an animation
// state machine (its parameters, states and transitions), loaded from JSON.
// Many machines may share one controller; it never changes once loaded.
//
// The JSON form (keys not listed here are errors, so typos do not pass silently):
//   {
//     "parameters": [ {"name": "Jump", "type": "trigger"},
//                     {"name": "Idle", "type": "int", "default": -1},   // also "float", "bool"
//                     ... ],
//     "defaultState": "Idle",              // optional: the first state otherwise
//     "states": [
//       { "name": "Idle", "length": 2.0,   // seconds; 0 means "played as soon as entered"
//         "loop": true,                    // optional, false by default
//         "pose": "idle",                  // optional: the renderer's clip, the state's name otherwise
//         "hooks": ["ResetIdle"],          // optional: state-exit hooks by registered name
//         "transitions": [
//           {"to": "Jump", "conditions": [{"parameter": "Jump"}]},
//           {"to": "Idle1", "conditions": [{"parameter": "Idle", "mode": "equals", "value": 1}]},
//           {"to": "Idle", "exitTime": 1.0}   // normalized: 1.0 = after one full length
//         ] } ],
//     "anyStateTransitions": [             // tried before the current state's own
//       {"to": "Dead", "conditions": [{"parameter": "Dead"}], "canTransitionToSelf": false} ]
//   }
// Condition modes: "if" (trigger set / bool true; the default), "ifNot" (bool false),
// "equals", "notEquals" (int), "greater", "less" (int or float). A transition needs
// conditions, an exit time, or both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Trigger, Int, Float, Bool };

struct AnimatorParameter {
  std::string name;
  int32_t id = 0;  // AnimationHash(name)
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  // The default of the parameter's own type; the other fields stay zero.
  int32_t defaultInt = 0;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int32_t intValue = 0;    // compared with int parameters
  float floatValue = 0.0f;  // compared with float parameters
};

struct AnimatorTransition {
  int target = 0;  // index into AnimatorController::states
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized time from which the transition may fire
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateDesc {
  std::string name;
  int32_t id = 0;  // AnimationHash(name)
  float length = 0.0f;
  bool loop = false;
  std::string pose;
  std::vector<std::string> hooks;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController;

// Either a controller or an error naming the source and the place.
struct AnimatorControllerLoad {
  std::shared_ptr<const AnimatorController> controller;
  std::string error;
  explicit operator bool() const { return controller != nullptr; }
};

class AnimatorController {
 public:
  static AnimatorControllerLoad Load(const std::filesystem::path& file);
  // `source` names the origin in errors (a file name, a resource path).
  static AnimatorControllerLoad Parse(std::string_view jsonText, std::string source);
  static AnimatorControllerLoad FromJson(const nlohmann::json& value, std::string source);

  const std::string& source() const { return source_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorStateDesc>& states() const { return states_; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyStateTransitions_; }
  int defaultState() const { return defaultState_; }

  // Index of the parameter or state with that id, or -1.
  int FindParameter(int32_t id) const;
  int FindState(int32_t id) const;

 private:
  friend class AnimatorControllerParser;
  AnimatorController() = default;

  std::string source_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorStateDesc> states_;
  std::vector<AnimatorTransition> anyStateTransitions_;
  int defaultState_ = 0;
};

}  // namespace engine
