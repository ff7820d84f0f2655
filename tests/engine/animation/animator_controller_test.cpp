/*
 * Checks how controller JSON becomes an AnimatorController. Names turn into hashes and state
 * indices, fields left out get their defaults, and malformed input gives a failed load whose error
 * names the file and the place. One valid document is the base: it is read back in full, and then
 * broken one spot at a time by a table of cases. The last tests go through text and real files,
 * where errors come from the file system or the JSON parser too.
 */
#include "engine/animation/animator_controller.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/animation_hash.h"

namespace engine {
namespace {

using nlohmann::json;

// A valid controller; each malformed case below breaks one spot of it.
json ValidController() {
  // The order matters to the tests: "Idle" is state 0, "Run" 1 and "Jump" 2, and the pointers of
  // the malformed cases use these indices. "Run" is the default so that it cannot be mistaken for
  // the fallback, which is the first state.
  return json::parse(R"({
    "parameters": [{"name": "Jump", "type": "trigger"},
                   {"name": "Idle", "type": "int", "default": -1},
                   {"name": "Speed", "type": "float", "default": 0.5},
                   {"name": "Grounded", "type": "bool", "default": true}],
    "defaultState": "Run",
    "states": [
      {"name": "Idle", "length": 2.0, "loop": true, "hooks": ["ResetIdle"],
       "transitions": [{"to": "Jump", "conditions": [{"parameter": "Jump"}]}]},
      {"name": "Run", "length": 1.0, "pose": "run_cycle", "transitions": []},
      {"name": "Jump", "length": 0.5,
       "transitions": [{"to": "Idle", "exitTime": 1.0,
                        "conditions": [{"parameter": "Speed", "mode": "less", "value": 1.5},
                                       {"parameter": "Grounded", "mode": "ifNot"}]}]}],
    "anyStateTransitions": [{"to": "Idle", "canTransitionToSelf": true,
                             "conditions": [{"parameter": "Idle", "mode": "notEquals", "value": 3}]}]
  })");
}

TEST(AnimatorController, ReadsEveryPartOfAValidController) {
  AnimatorControllerLoad load = AnimatorController::FromJson(ValidController(), "hero.json");
  ASSERT_TRUE(load) << load.error;
  // Refers into the controller that load holds, so it is good only as long as load is.
  const AnimatorController& c = *load.controller;
  EXPECT_EQ(c.source(), "hero.json");
  ASSERT_EQ(c.parameters().size(), 4u);
  EXPECT_EQ(c.parameters()[1].id, AnimationHash("Idle"));
  EXPECT_EQ(c.parameters()[1].defaultInt, -1);
  EXPECT_FLOAT_EQ(c.parameters()[2].defaultFloat, 0.5f);
  EXPECT_TRUE(c.parameters()[3].defaultBool);
  EXPECT_EQ(c.defaultState(), 1);
  EXPECT_EQ(c.FindState(AnimationHash("Jump")), 2);
  // -1 stands for "no such state", so the result must be checked before it is used as an index.
  EXPECT_EQ(c.FindState(AnimationHash("Jmp")), -1);

  const AnimatorStateDesc& idle = c.states()[0];
  EXPECT_TRUE(idle.loop);
  EXPECT_EQ(idle.pose, "Idle");  // defaults to the state's name
  EXPECT_EQ(idle.hooks, std::vector<std::string>{"ResetIdle"});
  EXPECT_EQ(c.states()[1].pose, "run_cycle");

  const AnimatorTransition& back = c.states()[2].transitions[0];
  // The target name is resolved to an index while reading: "Idle" becomes 0. This is why an
  // unknown target is already an error of the load.
  EXPECT_EQ(back.target, 0);
  ASSERT_TRUE(back.exitTime.has_value());
  EXPECT_FLOAT_EQ(*back.exitTime, 1.0f);
  ASSERT_EQ(back.conditions.size(), 2u);
  EXPECT_EQ(back.conditions[0].mode, AnimatorConditionMode::Less);
  // The parameter's type decides where the value goes: "Speed" is a float and fills floatValue,
  // while the condition on the integer "Idle" further down fills intValue.
  EXPECT_FLOAT_EQ(back.conditions[0].floatValue, 1.5f);
  // A condition on a bool takes no value; the mode alone says which way it is tested.
  EXPECT_EQ(back.conditions[1].mode, AnimatorConditionMode::IfNot);
  ASSERT_EQ(c.anyStateTransitions().size(), 1u);
  EXPECT_TRUE(c.anyStateTransitions()[0].canTransitionToSelf);
  EXPECT_EQ(c.anyStateTransitions()[0].conditions[0].intValue, 3);
}

TEST(AnimatorController, DefaultStateIsTheFirstWhenNotGiven) {
  json value = ValidController();
  value.erase("defaultState");
  AnimatorControllerLoad load = AnimatorController::FromJson(value, "hero.json");
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.controller->defaultState(), 0);
}

// One way to break the valid controller: the value at pointer is replaced, or added if nothing is
// there, and the load must fail with this error.
struct MalformedCase {
  const char* name;
  const char* pointer;  // JSON pointer of the value to replace ("" for the whole)
  const char* replacement;
  const char* error;  // the whole message expected
};

TEST(AnimatorController, MalformedControllerNamesFileAndPlace) {
  // Some pointers name a place that does not exist yet, such as "/layers" or the first entry of
  // the empty transitions of "Run"; writing there adds it. 4294967296 is 2^32, just too large for
  // any 32-bit integer. The typo "lenght" is added beside the correct key, so the message is about
  // the unknown key and not a missing length.
  const MalformedCase cases[] = {
      {"not an object", "", "[]", "hero.json: the controller must be a JSON object"},
      {"unknown root key", "/layers", "[]", "hero.json: unknown key 'layers'"},
      {"states not an array", "/states", "{}", "hero.json: 'states' must be an array"},
      {"no states", "/states", "[]", "hero.json: /states: a controller needs at least one state"},
      {"unknown default state", "/defaultState", "\"Walk\"", "hero.json: /defaultState: unknown state 'Walk'"},
      {"parameter without name", "/parameters/0", R"({"type": "trigger"})",
       "hero.json: /parameters/0: needs a non-empty string 'name'"},
      {"duplicate parameter", "/parameters/1", R"({"name": "Jump", "type": "int"})",
       "hero.json: /parameters/1: duplicate parameter 'Jump'"},
      {"bad parameter type", "/parameters/1/type", "\"integer\"",
       "hero.json: /parameters/1: 'type' must be one of \"trigger\", \"int\", \"float\", \"bool\""},
      {"trigger default", "/parameters/0/default", "true", "hero.json: /parameters/0: a trigger has no default"},
      {"int default not integer", "/parameters/1/default", "1.5",
       "hero.json: /parameters/1: 'default' must be a 32-bit integer"},
      {"int default out of range", "/parameters/1/default", "4294967296",
       "hero.json: /parameters/1: 'default' must be a 32-bit integer"},
      {"bool default not bool", "/parameters/3/default", "1",
       "hero.json: /parameters/3: 'default' must be true or false"},
      {"state typo key", "/states/1/lenght", "1.0", "hero.json: /states/1: unknown key 'lenght'"},
      {"state without length", "/states/1", R"({"name": "Run"})",
       "hero.json: /states/1: needs a 'length' in seconds, at least 0"},
      {"negative length", "/states/1/length", "-1", "hero.json: /states/1: needs a 'length' in seconds, at least 0"},
      {"duplicate state", "/states/2/name", "\"Idle\"", "hero.json: /states/2: duplicate state 'Idle'"},
      {"hook not a name", "/states/0/hooks/0", "7", "hero.json: /states/0/hooks/0: must be a hook name"},
      {"unknown target state", "/states/2/transitions/0/to", "\"Jmp\"",
       "hero.json: /states/2/transitions/0: unknown state 'Jmp'"},
      {"transition that can never wait", "/states/1/transitions/0", R"({"to": "Idle"})",
       "hero.json: /states/1/transitions/0: needs conditions or an 'exitTime'"},
      {"negative exit time", "/states/2/transitions/0/exitTime", "-0.5",
       "hero.json: /states/2/transitions/0: 'exitTime' must be a normalized time, at least 0"},
      {"self flag outside any state", "/states/0/transitions/0/canTransitionToSelf", "true",
       "hero.json: /states/0/transitions/0: unknown key 'canTransitionToSelf'"},
      {"unknown parameter", "/states/0/transitions/0/conditions/0/parameter", "\"Jmp\"",
       "hero.json: /states/0/transitions/0/conditions/0: unknown parameter 'Jmp'"},
      {"unknown mode", "/states/0/transitions/0/conditions/0/mode", "\"is\"",
       "hero.json: /states/0/transitions/0/conditions/0: 'mode' must be one of \"if\", \"ifNot\", \"equals\", "
       "\"notEquals\", \"greater\", \"less\""},
      {"mode of another type", "/states/0/transitions/0/conditions/0/mode", "\"equals\"",
       "hero.json: /states/0/transitions/0/conditions/0: mode 'equals' does not apply to parameter 'Jump'"},
      {"float equality", "/states/2/transitions/0/conditions/0/mode", "\"equals\"",
       "hero.json: /states/2/transitions/0/conditions/0: mode 'equals' does not apply to parameter 'Speed'"},
      {"trigger with value", "/states/0/transitions/0/conditions/0/value", "1",
       "hero.json: /states/0/transitions/0/conditions/0: mode 'if' takes no 'value'"},
      {"int condition without value", "/anyStateTransitions/0/conditions/0", R"({"parameter": "Idle", "mode": "less"})",
       "hero.json: /anyStateTransitions/0/conditions/0: needs a 32-bit integer 'value' to compare 'Idle' with"},
      {"any-state unknown target", "/anyStateTransitions/0/to", "\"Nowhere\"",
       "hero.json: /anyStateTransitions/0: unknown state 'Nowhere'"},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that one broken spot does not carry over into the next.
    json value = ValidController();
    json replacement = json::parse(c.replacement);
    if (std::string(c.pointer).empty()) value = replacement;
    else value[json::json_pointer(c.pointer)] = replacement;
    AnimatorControllerLoad load = AnimatorController::FromJson(value, "hero.json");
    EXPECT_FALSE(load);
    // The whole message is compared, not a part of it, so a change of wording in the reader has to
    // be made in the table as well.
    EXPECT_EQ(load.error, c.error);
  }
}

TEST(AnimatorController, LoadReportsMissingFileAndBrokenJson) {
  auto missing = AnimatorController::Load("no/such/hero.json");
  EXPECT_FALSE(missing);
  // The path is repeated in the message just as it was given.
  EXPECT_EQ(missing.error, "no/such/hero.json: no such file");

  auto broken = AnimatorController::Parse("{\"states\": [", "hero.json");
  EXPECT_FALSE(broken);
  // rfind from position 0 is a test for "starts with". The column and the rest of the text are
  // left open, as they depend on how the JSON parser reports the break.
  EXPECT_EQ(broken.error.rfind("hero.json: line 1, column ", 0), 0u) << broken.error;

  std::filesystem::path file = std::filesystem::temp_directory_path() / "animator_controller_test.json";
  // The unnamed stream is closed at the end of this statement, so the file is complete before Load
  // opens it.
  std::ofstream(file) << ValidController().dump();
  auto loaded = AnimatorController::Load(file);
  // Removed before the assertion, because a failed ASSERT leaves the test at once and the file
  // would stay behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded) << loaded.error;
  // A controller loaded from disk carries its full path as the source, where Parse and FromJson
  // take the name from the caller.
  EXPECT_EQ(loaded.controller->source(), file.string());
}

}  // namespace
}  // namespace engine

namespace {

// 1e999 is well-formed JSON but lies far beyond the largest double, about 1.8e308. It must end in
// a failed load with the file's name in the error, not in an infinite length or an exception; the
// rest of the wording is left open.
TEST(AnimatorControllerBadNumbers, ANumberBeyondAnyTypeIsAnError) {
  auto load = engine::AnimatorController::Parse(R"({"states": [{"name": "Idle", "length": 1e999}]})", "huge.json");
  EXPECT_FALSE(load);
  EXPECT_NE(load.error.find("huge.json"), std::string::npos);
}

}  // namespace
