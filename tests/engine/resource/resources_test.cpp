/*
 * Loads typed data assets from JSON files and checks how their fields, references and errors
 * behave. Course is the main asset: it holds Segment records and names a Theme, a Palette and a
 * Sprite by path, so one Load pulls in the others through the same store. Types are registered in
 * SetUp before any load, Palette with a loader of its own and the rest by listing their fields.
 * Results, failed ones included, are kept by path until Unload, and resources provided from code
 * are found before files.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/resource/data_asset_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/template.h"
#include "tests/engine/resource/content_fixture.h"

namespace {

using engine::FieldReader;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using resource_test::ContentTest;

struct Theme {
  std::string title;
};

// Read as an element of Course::roads, not from a file of its own. Fields that an element leaves
// out keep these defaults.
struct Segment {
  glm::vec3 position{0.0f};
  // No rotation: glm takes w first. Files give three Euler angles in degrees instead of the four
  // numbers.
  glm::quat rotation{1, 0, 0, 0};
  engine::TemplateRef prefab;
  bool isReverse = false;
};

// A type with a file format of its own: an array of names.
struct Palette {
  std::vector<std::string> names;
};

// The palette and theme are shared with other users of the same path, hence pointers to const,
// while the icon is the course's own Sprite value. par stays empty if the file does not give it.
struct Course {
  std::shared_ptr<const Palette> palette;
  std::vector<Segment> roads;
  std::shared_ptr<const Theme> theme;
  std::optional<int32_t> par;
  engine::Sprite icon;
};

void RegisterCourse() {
  // A loader gets the whole parsed document. It reports failure by filling error and returning
  // null, and it puts the file name into the message itself.
  Resources::RegisterLoader<Palette>(
      [](const nlohmann::json& doc, const std::string& file, std::string& error) -> std::shared_ptr<const Palette> {
        if (!doc.is_array()) {
          error = file + ": expected an array of names";
          return nullptr;
        }
        auto palette = std::make_shared<Palette>();
        for (const auto& name : doc) palette->names.push_back(name.dump());
        return palette;
      });
  engine::DataAssetRegistry::Register<Theme>("Theme", [](FieldReader& r, Theme& t) { r.Field("title", t.title); });
  engine::DataAssetRegistry::Register<Segment>("Segment", [](FieldReader& r, Segment& s) {
    r.Field("position", s.position).Field("rotation", s.rotation).Field("prefab", s.prefab);
    r.Field("isReverse", s.isReverse);
  });
  engine::DataAssetRegistry::Register<Course>("Course", [](FieldReader& r, Course& c) {
    r.Field("palette", c.palette).Field("roads", c.roads).Field("theme", c.theme);
    r.Field("par", c.par).Field("icon", c.icon);
  });
}

class ResourcesTest : public ContentTest {
 protected:
  void SetUp() override {
    // The base comes first because it starts the engine and chooses the content folder.
    ContentTest::SetUp();
    RegisterCourse();
  }
};

TEST_F(ResourcesTest, DataAssetIsReadWithNestedRecordsTemplatesAndOtherAssets) {
  Write("Pieces/Road", R"({"name": "Road"})");
  Write("Themes/Forest", R"({"title": "Forest"})");
  // The two roads cover both forms of a template field: an object with a path, and null for an
  // empty reference.
  Write("Level/Level_7", R"({
    "roads": [{"position": [0, 0, 10], "rotation": [0, 90, 0], "prefab": {"template": "Pieces/Road"}},
              {"position": [0, 0, 20], "isReverse": true, "prefab": null}],
    "theme": "Themes/Forest", "par": 3})");
  auto course = Resources::Load<Course>("Level/Level_7");
  ASSERT_NE(course, nullptr);
  ASSERT_EQ(course->roads.size(), 2u);
  EXPECT_EQ(course->roads[0].position, glm::vec3(0, 0, 10));
  // The angle went through a quaternion and back, so it is compared with a tolerance.
  EXPECT_NEAR(engine::QuatToEuler(course->roads[0].rotation).y, 90.0f, 1e-3f);
  ASSERT_TRUE(course->roads[0].prefab);
  EXPECT_EQ(course->roads[0].prefab->name(), "Road");
  EXPECT_FALSE(course->roads[1].prefab);
  EXPECT_TRUE(course->roads[1].isReverse);
  ASSERT_NE(course->theme, nullptr);
  EXPECT_EQ(course->theme->title, "Forest");
  EXPECT_EQ(course->par, 3);
  // Parsed once: the same asset, and shared with whoever names it.
  EXPECT_EQ(Resources::Load<Course>("Level/Level_7"), course);
  // Compares pointers: the theme read on behalf of the course is the very object that a direct
  // Load returns.
  EXPECT_EQ(Resources::Load<Theme>("Themes/Forest"), course->theme);
}

TEST_F(ResourcesTest, TypesWithTheirOwnFormatLoadThroughTheirLoader) {
  Write("Palettes/Warm", R"(["red", "orange"])");
  Write("Palettes/Bad", R"({"red": 1})");
  Write("Level/Level_2", R"({"palette": "Palettes/Warm"})");
  auto course = Resources::Load<Course>("Level/Level_2");
  ASSERT_NE(course, nullptr);
  ASSERT_NE(course->palette, nullptr);
  EXPECT_EQ(course->palette->names.size(), 2u);
  LogCapture log;
  EXPECT_EQ(Resources::Load<Palette>("Palettes/Bad"), nullptr);
  // The loader's text reaches the log as it was written.
  EXPECT_EQ(log.Count(LogLevel::Error, "Palettes/Bad.json: expected an array of names"), 1);
}

// A missing path is an ordinary answer when code asks for it directly, so not even a warning is
// expected. The same gap is an error when an asset names the path, as the "Themes/None" case of
// the next test shows. A path that climbs out of the content folder is also treated as not found.
TEST_F(ResourcesTest, MissingResourceIsNullWithoutAnError) {
  LogCapture log;
  EXPECT_EQ(Resources::Load<Course>("Level/Level_8"), nullptr);
  EXPECT_EQ(Resources::LoadTemplate("Pieces/Nothing"), nullptr);
  EXPECT_EQ(Resources::Load<engine::Sprite>("Animation/none"), nullptr);
  EXPECT_TRUE(Resources::LoadAll<engine::Sprite>("Animation/none").empty());
  EXPECT_EQ(Resources::Load<Course>("../outside"), nullptr);
  EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ResourcesTest, MalformedDataAssetNamesFileAndPlaceOnce) {
  // 2147483648 is one more than an int32_t can hold. The last text is 11 characters long, so
  // column 12 is its end, where a value or a closing bracket was due. A prefab needs the
  // {"template": path} form, although a theme is named by a plain string.
  const struct {
    const char* json;
    const char* expect;
  } cases[] = {
      {R"({"roads": [{}, {"position": [0, "a", 0]}]})", "Level/Level_9.json: /roads/1/position/1: expected a number"},
      {R"({"roads": [{"prefab": "Pieces/Road"}]})",
       "Level/Level_9.json: /roads/0/prefab: expected {\"template\": path}"},
      {R"({"theme": "Themes/None"})", "Level/Level_9.json: /theme: cannot load 'Themes/None': no such file"},
      {R"({"roads": [], "colour": 1})", "Level/Level_9.json: /colour: unknown field 'colour'"},
      {R"({"par": 2147483648})", "Level/Level_9.json: /par: 2147483648 is out of range"},
      {R"({"roads": [)", "Level/Level_9.json: line 1, column 12: syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Drops the failure remembered from the previous case so that the new text is read.
    Resources::Unload("Level/Level_9");
    Write("Level/Level_9", c.json);
    LogCapture log;
    EXPECT_EQ(Resources::Load<Course>("Level/Level_9"), nullptr);
    // Loaded a second time on purpose: the total of one error below shows that the failure was
    // remembered and not reported again.
    EXPECT_EQ(Resources::Load<Course>("Level/Level_9"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, c.expect), 1) << (log.Messages().empty() ? "" : log.Messages()[0].text);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

TEST_F(ResourcesTest, ProvidedResourcesComeBeforeFilesAndSetsKeepTheirOrder) {
  // Returns a copy of the new sprite, so the list below can hold sprites by value.
  auto frame = [](const char* name) { return *engine::MakeSprite(name, engine::Image(4, 4)); };
  Resources::ProvideAll<engine::Sprite>("Animation/idle_giftbox", {frame("idle_0"), frame("idle_1"), frame("idle_2")});
  auto frames = Resources::LoadAll<engine::Sprite>("Animation/idle_giftbox");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].name, "idle_0");
  EXPECT_EQ(frames[2].name, "idle_2");

  Resources::Provide("Icons/Star", std::make_shared<engine::Sprite>(frame("star")));
  // The file and the provided theme share a path, and the title tells which one was found.
  Write("Themes/Desert", R"({"title": "from the file"})");
  Resources::Provide("Themes/Desert", std::make_shared<Theme>(Theme{"from code"}));
  Write("Level/Level_1", R"({"theme": "Themes/Desert", "icon": "Icons/Star"})");
  auto course = Resources::Load<Course>("Level/Level_1");
  ASSERT_NE(course, nullptr);
  EXPECT_EQ(course->theme->title, "from code");
  EXPECT_EQ(course->icon.name, "star");
  EXPECT_EQ(course->icon.texture->image.Width(), 4);

  // Unload removes the provided theme, so the next load falls through to the file.
  Resources::Unload("Themes/Desert");
  EXPECT_EQ(Resources::Load<Theme>("Themes/Desert")->title, "from the file");
}

}  // namespace
