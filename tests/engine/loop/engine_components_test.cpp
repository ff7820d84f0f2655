// The engine's components as templates name them: fields behind setters,
// enums by name, references inside the tree, and errors placed in the file.
#include "engine/loop/engine_components.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/resource/content_fixture.h"

namespace resource_test {
namespace {

// Fixture for tests that write a JSON template, load it by name and instantiate it, then read the
// resulting components through their getters.
class EngineComponentsTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Templates name components by type, so the types have to be registered before a test loads
    // one.
    engine::RegisterEngineComponents();
  }
};

TEST_F(EngineComponentsTest, FieldsBehindSettersAndSharedResourcesAreRead) {
  auto material = engine::Material::Create("Skin", engine::ShaderKind::Lit, engine::Color::White());
  // Registers the material under the path the template uses. It must be there before the template
  // asks for it.
  engine::Resources::Provide("Material/Skin", material);
  Write("Box", R"({"components": [
    {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [5.2, 2, 1], "isTrigger": true},
    {"type": "MeshRenderer", "material": "Material/Skin", "castsShadow": true}]})");
  auto t = engine::Resources::LoadTemplate("Box");
  ASSERT_NE(t, nullptr);
  // Instantiate takes a plain pointer, so the template has to be held in t during the call.
  engine::GameObject* made = engine::Instantiate(t.get());
  ASSERT_NE(made, nullptr);
  auto* box = made->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
  EXPECT_EQ(box->size(), glm::vec3(5.2f, 2, 1));
  EXPECT_TRUE(box->isTrigger());
  auto* renderer = made->GetComponent<engine::MeshRenderer>();
  // Compares pointers: the renderer must share the provided material, not hold a copy with equal
  // values.
  EXPECT_EQ(renderer->sharedMaterial(), material);
  EXPECT_TRUE(renderer->castsShadow);
}

TEST_F(EngineComponentsTest, WidgetsReadEnumsByNameAndReferencesInTheTree) {
  // A reference names an object and the component wanted on it. Button and Slider sit on the root
  // and point at children described later in the text, so a reference has to resolve whatever the
  // order. Two references may share one object, as fillRect and fillImage do with Fill.
  Write("Panel", R"({"components": [
      {"type": "Button", "targetGraphic": {"ref": "Face", "component": "UiImage"}, "interactable": false},
      {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 4, "wholeNumbers": true,
       "fillRect": {"ref": "Fill", "component": "RectTransform"}, "fillImage": {"ref": "Fill", "component": "UiImage"}}],
    "children": [
      {"name": "Face", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]},
                                      {"type": "UiImage", "fillMethod": "Radial", "fillAmount": 0.25}]},
      {"name": "Fill", "components": [{"type": "RectTransform", "anchorMax": [0, 1]}, {"type": "UiImage"}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Go", "alignment": "LowerRight",
                                        "fontSize": 48, "color": "#ff0000", "shrinkToFit": true}]}]})");
  // The temporary returned by LoadTemplate lives to the end of the full expression, so the
  // template lasts as long as the call that needs it.
  engine::GameObject* made = engine::Instantiate(engine::Resources::LoadTemplate("Panel").get());
  ASSERT_NE(made, nullptr);
  // Children keep the order of the file: Face is 0, Fill is 1 and Label is 2.
  auto* face = made->children()[0]->GetComponent<engine::UiImage>();
  auto* button = made->GetComponent<engine::Button>();
  EXPECT_EQ(button->targetGraphic(), face);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(face->fillMethod(), engine::FillMethod::Radial);
  EXPECT_FLOAT_EQ(face->fillAmount(), 0.25f);
  auto* slider = made->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->maxValue(), 10.0f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  EXPECT_TRUE(slider->wholeNumbers());
  EXPECT_NE(slider->fillRect(), nullptr);
  ASSERT_NE(slider->fillImage(), nullptr);
  // The template gives Fill no fillAmount. The slider sets it from its own value: (4 - 0) / (10 -
  // 0) = 0.4.
  EXPECT_FLOAT_EQ(slider->fillImage()->fillAmount(), 0.4f);
  auto* label = made->children()[2]->GetComponent<engine::Text>();
  EXPECT_EQ(label->text(), "Go");
  EXPECT_EQ(label->alignment(), engine::TextAnchor::LowerRight);
  // A colour of six hex digits has no alpha part and comes out opaque.
  EXPECT_EQ(label->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(label->shrinkToFit());
}

TEST_F(EngineComponentsTest, BadValuesAreErrorsNamingTheFileAndThePlace) {
  struct Case {
    const char* json;
    // Text the log must contain. Most cases give the place as a path: /components/0/size is the
    // size field of the first component.
    const char* fragment;
  };
  // In order: an unknown enum name, a string where a bool belongs, an enum number past the end,
  // two numbers for a three-part vector, and a controller path with no file behind it.
  const Case cases[] = {
      {R"({"components": [{"type": "Text", "alignment": "Middle"}]})", "/components/0/alignment"},
      {R"({"components": [{"type": "Text", "shrinkToFit": "yes"}]})", "/components/0/shrinkToFit"},
      {R"({"components": [{"type": "UiImage", "fillMethod": 7}]})", "out of range"},
      {R"({"components": [{"type": "BoxCollider", "size": [1, 2]}]})", "/components/0/size"},
      {R"({"components": [{"type": "Animator", "controller": "Animation/None"}]})", "/components/0/controller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Every case reuses the name "Bad", so what an earlier case loaded has to be dropped before
    // the new text is read.
    engine::Resources::UnloadAll();
    Write("Bad", c.json);
    // Made afresh for each case, so a message from one cannot satisfy the checks of the next.
    engine::LogCapture log;
    auto t = engine::Resources::LoadTemplate("Bad");
    // An error may surface while loading or while instantiating; either way no object may come
    // out.
    engine::GameObject* made = t ? engine::Instantiate(t.get()) : nullptr;
    EXPECT_EQ(made, nullptr);
    // The failure text shows the first logged message, and the empty check keeps [0] from reading
    // an empty list.
    EXPECT_TRUE(log.Contains("Bad.json")) << (log.Messages().empty() ? "" : log.Messages()[0].text);
    EXPECT_TRUE(log.Contains(c.fragment)) << (log.Messages().empty() ? "" : log.Messages()[0].text);
  }
}

TEST_F(EngineComponentsTest, AnimatorControllersLoadFromTheirFiles) {
  // The controller is a resource of its own, found by the same path the template names.
  Write("Animation/Simple", R"({"parameters": [{"name": "Jump", "type": "trigger"}],
                               "states": [{"name": "Idle", "length": 1.0, "loop": true}]})");
  Write("Figure", R"({"components": [{"type": "Animator", "controller": "Animation/Simple"}]})");
  engine::GameObject* made = engine::Instantiate(engine::Resources::LoadTemplate("Figure").get());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->GetComponent<engine::Animator>()->HasController());
}

}  // namespace
}  // namespace resource_test
