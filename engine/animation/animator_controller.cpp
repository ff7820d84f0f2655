/*
 * Turns controller JSON into an AnimatorController, or into a message that says where the first
 * fault is. Load reads a file and hands its text to Parse, which hands the parsed value to
 * FromJson, and that runs a parser made for this one document. The parser fills the controller in
 * a fixed order, parameters, states, transitions, then the default state, because later parts name
 * earlier ones and are stored as indices into them. The finished controller is searched by id
 * through FindParameter and FindState.
 */
#include "engine/animation/animator_controller.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_hash.h"
#include "engine/core/json_text.h"
#include "engine/resource/content_files.h"

namespace engine {

using nlohmann::json;

// Reads a controller and stops at the first fault, remembering where it was.
class AnimatorControllerParser {
 public:
  // The source is stored first because Fail reads it for every message.
  explicit AnimatorControllerParser(std::string source) : controller_(new AnimatorController) {
    controller_->source_ = std::move(source);
  }

  // Moves the controller or the error out, so a parser serves for one run. On a fault the
  // half-filled controller is not handed out; the caller gets nullptr and the message.
  AnimatorControllerLoad Run(const json& root) {
    if (!ParseRoot(root)) return {nullptr, std::move(error_)};
    return {std::move(controller_), {}};
  }

 private:
  // Always returns false, so a caller can write return Fail(...) and the false travels up to Run
  // with the message kept in error_.
  bool Fail(const JsonPlace& place, std::string_view message) {
    error_ = PlacedMessage(controller_->source_, place, message);
    return false;
  }

  // Also proves that the value is an object, which the callers rely on when they call find
  // afterwards. A misspelled key such as "lenght" stops the load instead of being silently
  // ignored.
  bool CheckKeys(const json& value, const JsonPlace& place, std::initializer_list<std::string_view> allowed) {
    if (!value.is_object()) return Fail(place, "expected an object");
    for (const auto& item : value.items()) {
      bool known = false;
      for (std::string_view key : allowed) known |= item.key() == key;
      if (!known) return Fail(place, "unknown key '" + item.key() + "'");
    }
    return true;
  }

  // An optional array member: absent gives an empty array.
  bool ArrayMember(const json& object, const char* key, const JsonPlace& place, const json*& out) {
    // Static, because out points at it after the function returns. Otherwise out points into the
    // document, so it is usable only while that document lives. A key that is present with null is
    // not absent and fails the array test.
    static const json kEmpty = json::array();
    auto it = object.find(key);
    out = it == object.end() ? &kEmpty : &*it;
    if (!out->is_array()) return Fail(place, std::string("'") + key + "' must be an array");
    return true;
  }

  // A missing, non-string or empty name gives the same message, and out is written only on
  // success.
  bool NameMember(const json& object, const JsonPlace& place, std::string& out) {
    auto it = object.find("name");
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
      return Fail(place, "needs a non-empty string 'name'");
    out = it->get<std::string>();
    return true;
  }

  // The name and id of `out`, neither used by one of `existing` (parameters or states).
  template <class Named>
  bool NewName(const json& value, const JsonPlace& place, const char* kind, const std::vector<Named>& existing,
               Named& out) {
    if (!NameMember(value, place, out.name)) return false;
    // The runtime looks things up by this 32-bit hash, and two different names can share one.
    // FindParameter and FindState would then reach only the first, so such a pair is refused here.
    out.id = AnimationHash(out.name);
    for (const auto& other : existing) {
      // Tested before the ids, since equal names also have equal ids and would otherwise get the
      // message about renaming. Parameters and states are checked in separate lists, so a
      // parameter and a state may share a name.
      if (other.name == out.name) return Fail(place, std::string("duplicate ") + kind + " '" + out.name + "'");
      if (other.id == out.id)
        return Fail(place, "'" + out.name + "' and '" + other.name + "' have the same id; rename one");
    }
    return true;
  }

  bool ParseRoot(const json& root) {
    const JsonPlace top;
    if (!root.is_object()) return Fail(top, "the controller must be a JSON object");
    // The check above gives a root that is not an object its own wording; this one then deals only
    // with unknown keys.
    if (!CheckKeys(root, top, {"parameters", "defaultState", "states", "anyStateTransitions"})) return false;

    const json* parameters = nullptr;
    if (!ArrayMember(root, "parameters", top, parameters)) return false;
    const JsonPlace parametersAt(top, "parameters");
    // Parameters come before any transition, because ParseCondition looks their names up in the
    // list filled here.
    for (size_t i = 0; i < parameters->size(); ++i)
      if (!ParseParameter((*parameters)[i], JsonPlace(parametersAt, i))) return false;

    // States first by name, so transitions may name states defined later.
    const json* states = nullptr;
    if (!ArrayMember(root, "states", top, states)) return false;
    const JsonPlace statesAt(top, "states");
    // An absent "states" arrives here as an empty array, so both cases fail. The state machine
    // indexes its current state without a check and needs at least one.
    if (states->empty()) return Fail(statesAt, "a controller needs at least one state");
    for (size_t i = 0; i < states->size(); ++i)
      if (!ParseState((*states)[i], JsonPlace(statesAt, i))) return false;

    // A second pass over the same array. ParseState added exactly one state per element, so
    // element i of the JSON and states_[i] are the same state, and each element is already known
    // to be an object.
    for (size_t i = 0; i < states->size(); ++i) {
      const JsonPlace place(statesAt, i);
      const JsonPlace transitionsAt(place, "transitions");
      const json* transitions = nullptr;
      if (!ArrayMember((*states)[i], "transitions", place, transitions)) return false;
      for (size_t t = 0; t < transitions->size(); ++t) {
        AnimatorTransition transition;
        if (!ParseTransition((*transitions)[t], JsonPlace(transitionsAt, t), false, transition)) return false;
        controller_->states_[i].transitions.push_back(std::move(transition));
      }
    }

    const json* any = nullptr;
    if (!ArrayMember(root, "anyStateTransitions", top, any)) return false;
    const JsonPlace anyAt(top, "anyStateTransitions");
    for (size_t t = 0; t < any->size(); ++t) {
      AnimatorTransition transition;
      // Passing true lets these transitions use "canTransitionToSelf"; those listed under a state
      // are parsed with false.
      if (!ParseTransition((*any)[t], JsonPlace(anyAt, t), true, transition)) return false;
      controller_->anyStateTransitions_.push_back(std::move(transition));
    }

    auto it = root.find("defaultState");
    // Without the key, defaultState_ keeps the value it was constructed with.
    if (it != root.end()) {
      const JsonPlace at(top, "defaultState");
      if (!it->is_string()) return Fail(at, "must be a state name");
      int index = FindStateByName(it->get_ref<const std::string&>());
      if (index < 0) return Fail(at, "unknown state '" + it->get<std::string>() + "'");
      controller_->defaultState_ = index;
    }
    return true;
  }

  bool ParseParameter(const json& value, const JsonPlace& place) {
    if (!CheckKeys(value, place, {"name", "type", "default"})) return false;
    AnimatorParameter parameter;
    if (!NewName(value, place, "parameter", controller_->parameters_, parameter)) return false;

    auto type = value.find("type");
    // A missing or non-string type becomes an empty name, which matches none of the four and so
    // ends in the same error as a misspelled one.
    std::string typeName = type != value.end() && type->is_string() ? type->get<std::string>() : "";
    if (typeName == "trigger") parameter.type = AnimatorParameterType::Trigger;
    else if (typeName == "int") parameter.type = AnimatorParameterType::Int;
    else if (typeName == "float") parameter.type = AnimatorParameterType::Float;
    else if (typeName == "bool") parameter.type = AnimatorParameterType::Bool;
    else return Fail(place, "'type' must be one of \"trigger\", \"int\", \"float\", \"bool\"");

    auto def = value.find("default");
    if (def != value.end()) {
      // The default is read according to the type found above: 1.5 is accepted for a float but
      // refused for an int. Without a default, the parameter's own initial value stays.
      switch (parameter.type) {
        case AnimatorParameterType::Trigger:
          return Fail(place, "a trigger has no default");
        case AnimatorParameterType::Int:
          if (!ReadInt(*def, parameter.defaultInt)) return Fail(place, "'default' must be a 32-bit integer");
          break;
        case AnimatorParameterType::Float:
          if (!ReadFloat(*def, parameter.defaultFloat)) return Fail(place, "'default' must be a number");
          break;
        case AnimatorParameterType::Bool:
          if (!def->is_boolean()) return Fail(place, "'default' must be true or false");
          parameter.defaultBool = def->get<bool>();
          break;
      }
    }
    // Added only when complete. Its position in this list is the index that conditions store and
    // that the state machine uses for its values.
    controller_->parameters_.push_back(std::move(parameter));
    return true;
  }

  // Reads everything but "transitions", which is allowed as a key here but left to the second pass
  // in ParseRoot, when all state names are known.
  bool ParseState(const json& value, const JsonPlace& place) {
    if (!CheckKeys(value, place, {"name", "length", "loop", "pose", "hooks", "transitions"})) return false;
    AnimatorStateDesc state;
    if (!NewName(value, place, "state", controller_->states_, state)) return false;

    auto length = value.find("length");
    // A length is required, and 0 is allowed: the state machine treats such a state as already
    // played to its end.
    if (length == value.end() || !ReadFloat(*length, state.length) || state.length < 0.0f)
      return Fail(place, "needs a 'length' in seconds, at least 0");

    auto loop = value.find("loop");
    if (loop != value.end()) {
      if (!loop->is_boolean()) return Fail(place, "'loop' must be true or false");
      state.loop = loop->get<bool>();
    }

    auto pose = value.find("pose");
    if (pose != value.end() && (!pose->is_string() || pose->get_ref<const std::string&>().empty()))
      return Fail(place, "'pose' must be a non-empty string");
    // A state without a pose uses its own name as the pose name.
    state.pose = pose != value.end() ? pose->get<std::string>() : state.name;

    const json* hooks = nullptr;
    if (!ArrayMember(value, "hooks", place, hooks)) return false;
    const JsonPlace hooksAt(place, "hooks");
    for (size_t i = 0; i < hooks->size(); ++i) {
      const json& hook = (*hooks)[i];
      // Only the form of the name is checked. Whether a hook of that name is registered is found
      // out when a state machine is built from the controller, and there it does not stop the
      // load.
      if (!hook.is_string() || hook.get_ref<const std::string&>().empty())
        return Fail(JsonPlace(hooksAt, i), "must be a hook name");
      state.hooks.push_back(hook.get<std::string>());
    }
    controller_->states_.push_back(std::move(state));
    return true;
  }

  bool ParseTransition(const json& value, const JsonPlace& place, bool anyState, AnimatorTransition& out) {
    if (anyState) {
      // The wider key list is for any-state transitions alone, so "canTransitionToSelf" under a
      // state's own transition is refused as an unknown key.
      if (!CheckKeys(value, place, {"to", "conditions", "exitTime", "canTransitionToSelf"})) return false;
    } else if (!CheckKeys(value, place, {"to", "conditions", "exitTime"})) {
      return false;
    }
    auto to = value.find("to");
    if (to == value.end() || !to->is_string()) return Fail(place, "needs a state name 'to'");
    // Needs the complete state list, so this may run only after every state has been parsed. The
    // transition keeps the index, not the name.
    out.target = FindStateByName(to->get_ref<const std::string&>());
    if (out.target < 0) return Fail(place, "unknown state '" + to->get<std::string>() + "'");

    auto exit = value.find("exitTime");
    if (exit != value.end()) {
      // Read into a local first, so that out.exitTime stays empty unless a valid time was given;
      // an empty one means no waiting, while 0 counts as a given time.
      float exitTime = 0.0f;
      if (!ReadFloat(*exit, exitTime) || exitTime < 0.0f)
        return Fail(place, "'exitTime' must be a normalized time, at least 0");
      out.exitTime = exitTime;
    }

    auto self = value.find("canTransitionToSelf");
    if (self != value.end()) {
      if (!self->is_boolean()) return Fail(place, "'canTransitionToSelf' must be true or false");
      out.canTransitionToSelf = self->get<bool>();
    }

    const json* conditions = nullptr;
    if (!ArrayMember(value, "conditions", place, conditions)) return false;
    const JsonPlace conditionsAt(place, "conditions");
    for (size_t i = 0; i < conditions->size(); ++i) {
      AnimatorCondition condition;
      if (!ParseCondition((*conditions)[i], JsonPlace(conditionsAt, i), condition)) return false;
      out.conditions.push_back(condition);
    }
    // A transition with neither would pass every test in the state machine and fire on the first
    // Update that reached it.
    if (out.conditions.empty() && !out.exitTime) return Fail(place, "needs conditions or an 'exitTime'");
    return true;
  }

  bool ParseCondition(const json& value, const JsonPlace& place, AnimatorCondition& out) {
    if (!CheckKeys(value, place, {"parameter", "mode", "value"})) return false;
    auto name = value.find("parameter");
    if (name == value.end() || !name->is_string()) return Fail(place, "needs a parameter name 'parameter'");
    // Minus one marks "not found". The loop need not stop at a match, because NewName has already
    // made parameter names unique.
    out.parameter = -1;
    const auto& parameters = controller_->parameters_;
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == name->get_ref<const std::string&>()) out.parameter = static_cast<int>(i);
    if (out.parameter < 0) return Fail(place, "unknown parameter '" + name->get<std::string>() + "'");
    const AnimatorParameter& parameter = parameters[out.parameter];

    auto mode = value.find("mode");
    // A missing mode means "if", the short form for triggers and bools. A mode that is not a
    // string becomes empty and falls through to the error that lists the valid ones.
    std::string modeName = mode == value.end() ? "if" : mode->is_string() ? mode->get<std::string>() : "";
    using Mode = AnimatorConditionMode;
    using Type = AnimatorParameterType;
    // Each branch sets the mode and whether the parameter's type supports it. For example,
    // "equals" on a float parameter is a known mode but leaves fits false, and so does "ifNot" on
    // a trigger.
    bool fits = false;
    if (modeName == "if") {
      out.mode = Mode::If;
      fits = parameter.type == Type::Trigger || parameter.type == Type::Bool;
    } else if (modeName == "ifNot") {
      out.mode = Mode::IfNot;
      fits = parameter.type == Type::Bool;
    } else if (modeName == "equals" || modeName == "notEquals") {
      out.mode = modeName == "equals" ? Mode::Equals : Mode::NotEquals;
      fits = parameter.type == Type::Int;
    } else if (modeName == "greater" || modeName == "less") {
      out.mode = modeName == "greater" ? Mode::Greater : Mode::Less;
      fits = parameter.type == Type::Int || parameter.type == Type::Float;
    } else {
      return Fail(place,
                  "'mode' must be one of \"if\", \"ifNot\", \"equals\", \"notEquals\", \"greater\", \"less\"");
    }
    if (!fits) return Fail(place, "mode '" + modeName + "' does not apply to parameter '" + parameter.name + "'");

    auto compared = value.find("value");
    // The mode already fits the type here, so the type alone decides: ints and floats need a
    // value, while triggers and bools must not have one, so a stray value is reported rather than
    // ignored.
    bool needsValue = parameter.type == Type::Int || parameter.type == Type::Float;
    if (!needsValue) {
      if (compared != value.end()) return Fail(place, "mode '" + modeName + "' takes no 'value'");
    } else if (parameter.type == Type::Int) {
      // Each number type fills its own field, the same one that the state machine reads for that
      // type when it tests the condition.
      if (compared == value.end() || !ReadInt(*compared, out.intValue))
        return Fail(place, "needs a 32-bit integer 'value' to compare '" + parameter.name + "' with");
    } else if (compared == value.end() || !ReadFloat(*compared, out.floatValue)) {
      return Fail(place, "needs a number 'value' to compare '" + parameter.name + "' with");
    }
    return true;
  }

  // Gives -1 for an unknown name. It compares names rather than ids, so a name that only shares a
  // hash with a state does not match.
  int FindStateByName(const std::string& name) const {
    const auto& states = controller_->states_;
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }

  static bool ReadInt(const json& value, int32_t& out) {
    if (!value.is_number_integer()) return false;
    // Large unsigned values need their own path: read as a signed 64-bit number,
    // 18446744073709551615 would wrap to -1 and pass the range test below. A number written as 2.0
    // is a float in JSON and has already been refused.
    if (value.is_number_unsigned()) {
      auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      out = static_cast<int32_t>(v);
      return true;
    }
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
  }

  static bool ReadFloat(const json& value, float& out) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    // The range is tested before the cast, because converting a double outside the float range is
    // undefined; 1e39 is refused here. Whole numbers are accepted as floats, and extra digits are
    // rounded.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
  }

  std::shared_ptr<AnimatorController> controller_;
  std::string error_;
};

AnimatorControllerLoad AnimatorController::FromJson(const json& value, std::string source) {
  return AnimatorControllerParser(std::move(source)).Run(value);
}

AnimatorControllerLoad AnimatorController::Parse(std::string_view jsonText, std::string source) {
  json value;
  JsonTextError failure;
  // Text that is not valid JSON ends here with the reader's own message, before any controller is
  // built.
  if (!ParseJsonText(jsonText, value, failure)) return {nullptr, failure.Message(source)};
  return FromJson(value, std::move(source));
}

AnimatorControllerLoad AnimatorController::Load(const std::filesystem::path& file) {
  std::string text;
  std::string error;
  // Any status but Found fails the load. When no error text came with it, the message says that
  // the file does not exist. The path also serves as the source named in later messages.
  if (ReadContentFile(file, file.string(), text, error) != ContentFileStatus::Found) {
    return {nullptr, error.empty() ? file.string() + ": no such file" : error};
  }
  return Parse(text, file.string());
}

// A linear search that returns the index, or -1 when no parameter has the id. Parsing refused
// equal ids, so the first match is the only one.
int AnimatorController::FindParameter(int32_t id) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].id == id) return static_cast<int>(i);
  return -1;
}

// The same search over the states; the index is what SwitchTo and the transitions' targets use.
int AnimatorController::FindState(int32_t id) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].id == id) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
