/*
 * Feeds broken content to the template loader and checks that each fault gives one error that
 * names the file and the place, with no object left alive and no Awake run. A table of small
 * templates covers syntax, types, references and nesting; a second set of generated files goes
 * past the limits on depth and object count. Failed loads are remembered, so a test that reuses a
 * path must unload it or set the content folder again before it writes the next text. The last
 * test parses from memory, where the error comes back in a string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/template.h"
#include "tests/engine/resource/content_fixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using resource_test::ContentTest;

// The place is either a line and column, when the text itself cannot be parsed, or a
// slash-separated path with indices from 0: /children/2/components/0 is the first component of the
// third child.
struct BadCase {
  const char* name;
  const char* json;    // written as Bad.json
  const char* expect;  // a fragment of the logged error: file, place and what
};

// Columns count from 1 and point at where parsing stopped: in the "number too large" row, column
// 30 is the last character of 1e999. Pieces/None is left unwritten on purpose, while Pieces/Coin
// and Pieces/BadCoin are written by the test. In "bad override" the Coin is good, but "tag" is not
// among the keys an instance may override. The BadCoin row expects the error to name the nested
// file first and then the place in Bad.json that made the instance.
const BadCase kBadTemplates[] = {
    {"syntax", "{\"name\": \"A\",\n  }", "Bad.json: line 2, column 3: syntax error"},
    {"number too large", R"({"transform": {"scale": [1e999, 1, 1]}})", "Bad.json: line 1, column 30: number overflow"},
    {"not an object", "[1, 2]", "Bad.json: expected an object, found an array"},
    {"unknown key", R"({"nmae": "A"})", "Bad.json: /nmae: unknown field 'nmae'"},
    {"wrong type", R"({"name": 3})", "Bad.json: /name: expected a string, found an integer"},
    {"bad euler", R"({"transform": {"rotation": [0, 90]}})",
     "Bad.json: /transform/rotation: expected an array of 3 numbers, found 2 values"},
    {"unknown component", R"({"components": [{"type": "Nope"}]})",
     "Bad.json: /components/0/type: unknown component type 'Nope'"},
    {"untyped component", R"({"components": [{"value": 1}]})", "Bad.json: /components/0: a component needs"},
    {"transform listed", R"({"components": [{"type": "Transform"}]})", "Bad.json: /components/0/type: the transform"},
    {"vector element", R"({"children": [{}, {}, {"components": [{"type": "Probe", "offset": [1, 2, "x"]}]}]})",
     "Bad.json: /children/2/components/0/offset/2: expected a number, found a string"},
    {"unknown component field", R"({"components": [{"type": "Probe", "speeed": 1}]})",
     "Bad.json: /components/0/speeed: unknown field 'speeed'"},
    {"fractional integer", R"({"components": [{"type": "Probe", "count": 1.5}]})",
     "Bad.json: /components/0/count: expected an integer, found 1.5"},
    {"negative unsigned", R"({"components": [{"type": "Probe", "mask": -1}]})",
     "Bad.json: /components/0/mask: -1 is out of range"},
    {"bad colour", R"({"components": [{"type": "Probe", "tint": "#12345"}]})",
     "Bad.json: /components/0/tint: expected a colour"},
    {"list element", R"({"components": [{"type": "Probe", "holes": [1, true]}]})",
     "Bad.json: /components/0/holes/1: expected an integer, found a boolean"},
    {"no such object",
     R"({"components": [{"type": "Linker", "holder": {"ref": "Arm/Nope"}}], "children": [{"name": "Arm"}]})",
     "Bad.json: /components/0/holder/ref: no object named 'Nope' under 'Arm'"},
    {"leaves the template", R"({"components": [{"type": "Linker", "holder": {"ref": "../X"}}]})",
     "Bad.json: /components/0/holder/ref: '..' leaves the template"},
    {"object lacks component", R"({"components": [{"type": "Linker", "target": {"ref": "."}}]})",
     "Bad.json: /components/0/target/ref: 'GameObject' has no Target"},
    {"named component absent", R"({"components": [{"type": "Linker", "target": {"ref": ".", "component": "Target"}}]})",
     "Bad.json: /components/0/target/component: 'GameObject' has no Target"},
    {"component of another type",
     R"({"components": [{"type": "Probe"}, {"type": "Linker", "target": {"ref": ".", "component": "Probe"}}]})",
     "Bad.json: /components/1/target/component: Probe does not fit a field of type Target"},
    {"reference not an object", R"({"components": [{"type": "Linker", "holder": "Arm"}]})",
     "Bad.json: /components/0/holder: expected a reference"},
    {"missing nested template", R"({"children": [{"template": "Pieces/None"}]})",
     "Bad.json: /children/0/template: cannot load template 'Pieces/None': no such file (Pieces/None.json)"},
    {"template inside itself", R"({"children": [{"children": [{"template": "Bad"}]}]})",
     "Bad.json: /children/0/children/0/template: cannot load template 'Bad': it contains itself (Bad -> Bad)"},
    {"bad override", R"({"children": [{"template": "Pieces/Coin", "tag": "X"}]})",
     "Bad.json: /children/0/tag: unknown field 'tag'"},
    {"missing template field", R"({"components": [{"type": "Linker", "piece": {"template": "Pieces/None"}}]})",
     "Bad.json: /components/0/piece/template: cannot load template 'Pieces/None'"},
    {"error inside a nested template", R"({"children": [{}, {"template": "Pieces/BadCoin"}]})",
     "Pieces/BadCoin.json: /components/0/value: expected an integer, found a string (in the instance of "
     "Pieces/BadCoin.json made at Bad.json: /children/1)"},
};

using MalformedContent = ContentTest;

TEST_F(MalformedContent, TemplatesNameTheFileAndPlaceAndLeaveNothingBehind) {
  Write("Pieces/Coin", R"({"name": "Coin", "components": [{"type": "Probe"}]})");
  Write("Pieces/BadCoin", R"({"components": [{"type": "Target", "value": "three"}]})");
  for (const BadCase& c : kBadTemplates) {
    SCOPED_TRACE(c.name);
    // The failed load of the previous row is remembered under "Bad". Without this the new text
    // would not be read and its error would not be logged.
    Resources::Unload("Bad");
    Write("Bad", c.json);
    size_t objectsBefore = engine::LiveObjectCount();
    // Made anew for each row, so the count of 1 below covers this row's messages alone.
    LogCapture log;
    auto t = Resources::LoadTemplate("Bad");
    // A template that does load is instantiated too, so a row passes whether its error comes from
    // loading or from building.
    engine::GameObject* made = t ? engine::Instantiate(t.get()) : nullptr;
    EXPECT_EQ(made, nullptr);
    // When the count is wrong, the first captured message is printed, or nothing if none was
    // logged.
    EXPECT_EQ(log.Count(LogLevel::Error, c.expect), 1) << (log.Messages().empty() ? "" : log.Messages()[0].text);
    EXPECT_EQ(engine::LiveObjectCount(), objectsBefore);
    // The log is not cleared between rows, so one stray Awake makes the later rows fail as well.
    // Look at the first failing row.
    EXPECT_TRUE(awakes.calls.empty()) << awakes.Joined();
  }
}

// Objects `depth` deep in one file: a root with one child, and so on.
std::string NestedObjects(size_t depth) {
  // A depth of 2 gives {"name": "N", "children": [{"name": "Leaf"}]}. Both loops run depth - 1
  // times, which keeps the brackets balanced; a depth of 0 gives the same single leaf as 1.
  std::string text;
  for (size_t i = 1; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += R"({"name": "Leaf"})";
  for (size_t i = 1; i < depth; ++i) text += "]}";
  return text;
}

// Limits: nesting in one file (text and objects), templates inside
// templates, and the fan-out of instances; each refused with one error naming
// the file and the place, before anything is built.
TEST_F(MalformedContent, NestingAndFanOutBeyondTheLimitsAreRefused) {
  struct Case {
    const char* name;
    // Runs inside the loop, after earlier loads are forgotten, because the cases all reuse the
    // name "Top".
    std::function<void()> write;  // writes "Top" (and what it names)
    const char* expect;
  };
  // Every level opens an object and an array in 27 characters. After 128 levels, 256 brackets are
  // open in 3456 characters, so the next one, at column 3457, breaks the text limit. At 65 objects
  // there are 64 * 2 + 1 = 129 open brackets, which the text limit allows, so that case reaches
  // the separate limit on objects.
  const Case cases[] = {
      {"objects 30,000 deep in one file", [&] { Write("Top", NestedObjects(30000)); },
       "Top.json: line 1, column 3457: arrays and objects nested more than 256 deep"},
      {"objects 65 deep in one file", [&] { Write("Top", NestedObjects(65)); },
       "Top.json: /children/0/children/0/children/0"},
      {"templates inside templates 70 deep",
       [&] {
         // T0 to T69 each hold one instance of the next, and T70 ends the chain. Each file is
         // shallow by itself, so the depth has to be counted across files. For i = 0 the pieces
         // join to {"children": [{"template": "Chain/T1"}]}.
         for (int i = 0; i < 70; ++i) {
           Write("Chain/T" + std::to_string(i), R"({"children": [{"template": "Chain/T)" + std::to_string(i + 1) + R"("}]})");
         }
         Write("Chain/T70", R"({"name": "End"})");
         Write("Top", R"({"children": [{"template": "Chain/T0"}]})");
       },
       "templates nested inside each other more than 64 deep"},
      {"a fan-out of 2^30 objects",
       [&] {
         // F0 to F29 each name the next one twice, so the count doubles at every step and 31 small
         // files stand for 2^30 leaves. The chain is about 30 templates deep, below the limit of
         // 64, which leaves the object count as the limit that is hit.
         for (int i = 0; i < 30; ++i) {
           const std::string next = "Fan/F" + std::to_string(i + 1);
           Write("Fan/F" + std::to_string(i),
                 R"({"children": [{"template": ")" + next + R"("}, {"template": ")" + next + R"("}]})");
         }
         Write("Fan/F30", R"({"name": "Leaf"})");
         Write("Top", R"({"children": [{"template": "Fan/F0"}]})");
       },
       "makes more than 5000 objects (template instances included)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resources::SetContentDirectory(Resources::contentDirectory());  // forgets earlier loads
    c.write();
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Top"), nullptr);
    // An ASSERT, because the next line reads Messages()[0] and needs a message to be there. It
    // also rules out a second error beside the expected one.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.expect), 1) << log.Messages()[0].text;
    EXPECT_TRUE(awakes.calls.empty()) << awakes.Joined();
  }
  // At the limit itself everything is built.
  Resources::SetContentDirectory(Resources::contentDirectory());
  // One level less than the refused 65, so this pins the limit from the other side: 64 objects
  // load, are counted and can be instantiated.
  Write("Top", NestedObjects(64));
  auto top = Resources::LoadTemplate("Top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->objectCount(), 64u);
  EXPECT_NE(engine::Instantiate(top.get()), nullptr);
}

// The second load returns null from the remembered failure and logs nothing, so code that asks for
// a bad template again and again does not flood the log.
TEST_F(MalformedContent, AMalformedTemplateIsReportedOnce) {
  Write("Bad", R"({"name": 3})");
  LogCapture log;
  EXPECT_EQ(Resources::LoadTemplate("Bad"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("Bad"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MalformedContent, InMemoryTemplateErrorNamesItsSource) {
  std::string error;
  // The second argument stands where a file name would in the message, and the error goes to the
  // caller's string.
  EXPECT_EQ(engine::Template::Parse(R"({"children": [{"active": 1}]})", "made by code", error), nullptr);
  EXPECT_EQ(error, "made by code: /children/0/active: expected true or false, found an integer");
}

}  // namespace
