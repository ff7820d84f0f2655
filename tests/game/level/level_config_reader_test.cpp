/*
 * Tests how level descriptions in JSON become LevelConfig records, and how broken ones are turned
 * down. The first tests pass text straight to ReadLevelConfig with a Lookup that answers from
 * memory, so they need no files or engine. The LevelContentTest cases go through LoadLevelConfig
 * instead, with real files in a temporary content folder. Readers return a ContentRead that holds
 * either a value or an error, and the error names the file and the path of the entry at fault.
 */
#include "game/level/level_config_reader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/log.h"
#include "game/level/level_content.h"
#include "tests/game/level/level_content_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using namespace Tobrenn::Halvick;

// The template paths that Lookup accepts; a level in the in-memory tests must take its prefabs
// from here. The transparent std::less<> lets count() take a string_view without building a
// std::string.
const std::set<std::string, std::less<>> kTemplates = {"Road/Straight10", "Road/Turn", "Obstacle/Wall3",
                                                       "Cube/Big", "Terrain/Grass", "Derco/Tree"};

// Answers the reader's two questions, whether a template exists and what an environment set holds.
// Forest reads correctly, Desert has an empty dercoPrefab list and so fails inside its own reader,
// and any other name is reported as not found. That gives the tests a good set, a broken set and a
// missing set.
LevelContentLookup Lookup() {
  LevelContentLookup lookup;
  lookup.templateExists = [](std::string_view path) { return kTemplates.count(path) > 0; };
  lookup.enviroment = [](std::string_view name) -> ContentRead<EnviromentSetting> {
    if (name == "Forest") {
      return ReadEnviromentSetting("Enviroment/Forest.json", name,
                                   R"({"terrainPrefab": "Terrain/Grass", "dercoPrefab": ["Derco/Tree"]})",
                                   [](std::string_view path) { return kTemplates.count(path) > 0; });
    }
    if (name == "Desert") {
      return ReadEnviromentSetting("Enviroment/Desert.json", name,
                                   R"({"terrainPrefab": "Terrain/Grass", "dercoPrefab": []})", {});
    }
    // The level reader puts its own file and "/enviroment: " in front of this text, as the
    // "unknown environment" case below expects.
    return {nullptr, "no environment set '" + std::string(name) + "'"};
  };
  return lookup;
}

// A description with every kind of entry; `extra` is spliced in at the top level.
std::string Level(const std::string& roads, const std::string& extra = "") {
  // The comma is added just when there is something to splice: Level("[]") gives {"roads": []},
  // and Level("[]", "\"coins\": []") gives {"roads": [], "coins": []}.
  return "{\"roads\": " + roads + (extra.empty() ? "" : ", " + extra) + "}";
}

// Three entries are the fewest the reader accepts. The middle one sets rotation and isReverse
// while the first leaves them out, so defaults and given values can be checked side by side. The
// last has no prefab, which is accepted in that place.
const std::string kRoads =
    R"([{"position": [0, 0, 0], "prefab": "Road/Straight10"},
        {"position": [0, 0, 10], "rotation": [0, 90, 0], "prefab": "Road/Turn", "isReverse": true},
        {"position": [5, 0, 15]}])";

TEST(LevelConfigReader, ReadsEveryRecord) {
  const std::string json = Level(kRoads, R"(
    "obstacles": [{"position": [1, 0, 30], "rotation": [0, 0, 0], "prefab": "Obstacle/Wall3"}],
    "cubes": [{"position": [0, 0, 5]}, {"position": [1, 0, 6], "prefab": "Cube/Big"}, {"position": [2, 0, 7], "prefab": null}],
    "coins": [{"position": [0, 1, 8], "rotation": [0, 45, 0]}],
    "items": [{"position": [0, 0, 9], "type": "Magnet"}, {"position": [0, 0, 9.5], "type": "None"},
              {"position": [0, 0, 10], "type": "SpeedUp"}],
    "enviroment": "Forest",
    "dercoObjects": [{"position": [-30, 2, 60], "rotation": [0, 10, 0], "scale": [2, 2, 2]}, {"position": [30, 0, 90]}])");
  ContentRead<LevelConfig> read = ReadLevelConfig("Level/Level_1.json", json, Lookup());
  // Stops the test on a failed read, since the next line dereferences the value.
  ASSERT_TRUE(read) << read.error;
  const LevelConfig& c = *read.value;

  ASSERT_EQ(c.roads.size(), 3u);
  EXPECT_EQ(c.roads[1].prefab, "Road/Turn");
  EXPECT_EQ(c.roads[1].rotation, glm::vec3(0, 90, 0));
  EXPECT_TRUE(c.roads[1].isReverse);
  EXPECT_FALSE(c.roads[0].isReverse);
  EXPECT_EQ(c.roads[0].rotation, glm::vec3(0.0f));  // left out: zero
  EXPECT_EQ(c.roads[2].position, glm::vec3(5, 0, 15));
  EXPECT_TRUE(c.roads[2].prefab.empty());  // the destination mark makes no piece

  ASSERT_EQ(c.obstacles.size(), 1u);
  EXPECT_EQ(c.obstacles[0].prefab, "Obstacle/Wall3");
  ASSERT_EQ(c.cubes.size(), 3u);
  // A cube may leave its prefab out or set it to null; entries 0 and 2 show that both come out as
  // an empty string.
  EXPECT_TRUE(c.cubes[0].prefab.empty());
  EXPECT_EQ(c.cubes[1].prefab, "Cube/Big");
  EXPECT_TRUE(c.cubes[2].prefab.empty());
  ASSERT_EQ(c.coins.size(), 1u);
  EXPECT_EQ(c.coins[0].rotation, glm::vec3(0, 45, 0));

  // "None" places nothing and is dropped.
  ASSERT_EQ(c.items.size(), 2u);
  // The indices close up after the drop: SpeedUp is the third entry in the JSON but lands at index
  // 1.
  EXPECT_EQ(c.items[0].type, CollectableType::Magnet);
  EXPECT_EQ(c.items[1].type, CollectableType::SpeedUp);

  ASSERT_NE(c.enviroment, nullptr);
  EXPECT_EQ(c.enviroment->name, "Forest");
  EXPECT_EQ(c.enviroment->terrainPrefab, "Terrain/Grass");
  ASSERT_EQ(c.dercoObjects.size(), 2u);
  EXPECT_EQ(c.dercoObjects[0].scale, glm::vec3(2.0f));
  EXPECT_EQ(c.dercoObjects[1].scale, glm::vec3(1.0f));  // left out: one
}

TEST(LevelConfigReader, OptionalParts) {
  // Here enviroment is an explicit null while obstacles and dercoObjects are left out altogether;
  // neither form is an error.
  ContentRead<LevelConfig> read =
      ReadLevelConfig("Level/Level_1.json", Level(kRoads, R"("enviroment": null)"), Lookup());
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->enviroment, nullptr);  // the default set
  EXPECT_TRUE(read.value->obstacles.empty());
  EXPECT_TRUE(read.value->dercoObjects.empty());
}

// Runs a table of descriptions, each broken in one way, through the same reader. An expected error
// holds the file name, the path of the entry with indices counted from 0, and the reason.
TEST(LevelConfigReader, RejectsBrokenDescriptionsNamingFileAndEntry) {
  struct Case {
    const char* name;
    std::string json;
    std::string error;
  };
  // One entry short of the minimum of three.
  const std::string two = R"([{"position": [0,0,0], "prefab": "Road/Straight10"}, {"position": [0,0,10]}])";
  const Case cases[] = {
      {"not json", "{\"roads\": [\n  {,}]}", "Level/Level_4.json: line 2, column 4: "},
      {"number beyond any type", "{\"roads\": 1e999}", "Level/Level_4.json: line 1, column 15: number overflow"},
      {"not an object", "[1, 2]", "Level/Level_4.json: expected an object, found an array"},
      {"no roads", "{}", "Level/Level_4.json: /roads: missing"},
      {"two roads", Level(two), "Level/Level_4.json: /roads: 2 entries, at least 3 needed"},
      {"unknown template",
       Level(R"([{"position": [0,0,0], "prefab": "Road/Straight10"}, {"position": [0,0,10], "prefab": "Road/Straight10"},
                 {"position": [0,0,20], "prefab": "Road/Straigt10"}, {"position": [0,0,30]}])"),
       "Level/Level_4.json: /roads/2/prefab: no template 'Road/Straigt10'"},
      {"road without template",
       Level(R"([{"position": [0,0,0]}, {"position": [0,0,10], "prefab": "Road/Straight10"}, {"position": [0,0,20]}])"),
       "Level/Level_4.json: /roads/0/prefab: a template is required"},
      {"misspelt field",
       Level(R"([{"position": [0,0,0], "prefab": "Road/Turn", "isRevers": true}, {"position": [0,0,10], "prefab": "Road/Straight10"}, {"position": [0,0,20]}])"),
       "Level/Level_4.json: /roads/0/isRevers: unknown field"},
      {"short vector", Level(kRoads, R"("coins": [{"position": [0, 1]}])"),
       "Level/Level_4.json: /coins/0/position: expected an array of 3 numbers"},
      {"float overflow", Level(kRoads, R"("coins": [{"position": [0, 1e39, 0]}])"),
       "Level/Level_4.json: /coins/0/position/1: number out of range"},
      {"missing position", Level(kRoads, R"("cubes": [{"rotation": [0, 1, 0]}])"),
       "Level/Level_4.json: /cubes/0/position: missing"},
      {"obstacle template", Level(kRoads, R"("obstacles": [{"position": [0,0,0], "prefab": "Obstacle/Wal3"}])"),
       "Level/Level_4.json: /obstacles/0/prefab: no template 'Obstacle/Wal3'"},
      {"unknown power-up", Level(kRoads, R"("items": [{"position": [0,0,0], "type": "Magnit"}])"),
       "Level/Level_4.json: /items/0/type: unknown power-up type 'Magnit' (Magnet, SpeedUp or None)"},
      {"power-up by number", Level(kRoads, R"("items": [{"position": [0,0,0], "type": 1}])"),
       "Level/Level_4.json: /items/0/type: expected a string, found an integer"},
      {"unknown environment", Level(kRoads, R"("enviroment": "Forst")"),
       "Level/Level_4.json: /enviroment: no environment set 'Forst'"},
      {"broken environment", Level(kRoads, R"("enviroment": "Desert")"),
       "Level/Level_4.json: /enviroment: Enviroment/Desert.json: /dercoPrefab: at least one decoration template needed"},
      {"unknown top field", Level(kRoads, R"("coin": [])"), "Level/Level_4.json: /coin: unknown field"},
  };
  for (const Case& c : cases) {
    // One file name serves the whole table, so the expected texts all start with Level_4.json.
    ContentRead<LevelConfig> read = ReadLevelConfig("Level/Level_4.json", c.json, Lookup());
    EXPECT_FALSE(read) << c.name;
    // Compares just the start of the message, as long as the expected text. This lets the "not
    // json" case end after the position and leave the parser's own wording open. The case name and
    // the full message are printed on a mismatch.
    EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << c.name << ": " << read.error;
  }
}

// Gives each test a running engine whose resource folder is a fresh temporary directory. The
// folder's files are written when the member is constructed, so they exist before SetUp points the
// engine at them.
class LevelContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder_.Use();
  }
  halvick::test::LevelContentFolder folder_;
};

TEST_F(LevelContentTest, MissingIsSilentAndRejectedIsLogged) {
  engine::LogCapture log;
  // The folder starts without any level files, so this load finds nothing; that gives null and no
  // log entry.
  EXPECT_EQ(LoadLevelConfig("Level/Level_1"), nullptr);
  EXPECT_TRUE(log.Messages().empty());

  // Three road entries satisfy the minimum, so the unknown prefab is what gets reported.
  folder_.WriteLevel(2, R"({"roads": [{"position": [0,0,0], "prefab": "Road/Nope"}, {"position": [0,0,1]}, {"position": [0,0,2]}]})");
  EXPECT_EQ(LoadLevelConfig("Level/Level_2"), nullptr);
  // The caller gets null here just as for a missing file; the log entry is what tells the two
  // apart, and it must appear exactly once.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level/Level_2.json: /roads/0/prefab: no template 'Road/Nope'"), 1);
}

TEST_F(LevelContentTest, TemplatesAndEnvironmentSetsComeFromTheFolder) {
  // Both decorations, the terrain and the road templates used by kRoads exist as files in the
  // folder, so this time the template checks are answered from disk.
  folder_.WriteFile("Enviroment/Forest.json", R"({"terrainPrefab": "Terrain/Grass", "dercoPrefab": ["Derco/Tree", "Derco/Rock"]})");
  const std::string level = Level(kRoads, R"("enviroment": "Forest")");
  // This file also matters for the "../Level/Level_1" check below: the path leads to a file that
  // exists, so the refusal cannot come from the file being absent.
  folder_.WriteLevel(1, level);
  folder_.WriteLevel(2, level);
  auto one = LoadLevelConfig("Level/Level_1");
  auto two = LoadLevelConfig("Level/Level_2");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  // One set shared by the levels that name it.
  EXPECT_EQ(one->enviroment, two->enviroment);
  // Two entries match the file written above; the Forest set in Lookup has one, so the content did
  // come from the folder.
  EXPECT_EQ(one->enviroment->dercoPrefab.size(), 2u);

  // A set name never reaches outside the folder.
  EXPECT_FALSE(LoadEnviromentSetting("../Level/Level_1"));
  // The folder reader adds the path it looked for, which the in-memory Lookup does not.
  ContentRead<EnviromentSetting> missing = LoadEnviromentSetting("Forst");
  EXPECT_EQ(missing.error, "no environment set 'Forst' (Enviroment/Forst.json)");
}

}  // namespace
