// Fuzz target of templates: arbitrary text as a template, then an instance of
// it under a parent. Whatever the input, reading gives a template or an error;
// an instance has exactly the objects the template counts, and a failed one
// leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "template_fuzz: %s\n", what);
    std::abort();
  }
}

class Value : public engine::Component {
 public:
  int32_t number = 0;
  float speed = 0.0f;
  glm::vec3 offset{0.0f};
  engine::Color tint;
  std::vector<std::string> names;
};

class Link : public engine::Component {
 public:
  engine::Ref<Value> value;
  engine::Ref<engine::GameObject> object;
  engine::Ref<engine::Transform> pivot;
  engine::TemplateRef piece;
  void Awake() override {
    if (value) value->number += 1;
  }
};

size_t CountObjects(const engine::GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

void SetUpOnce() {
  engine::Log::SetConsoleEnabled(false);
  engine::ComponentRegistry::Register<Value>("Value", [](engine::FieldReader& r, Value& v) {
    r.Field("number", v.number).Field("speed", v.speed).Field("offset", v.offset).Field("tint", v.tint);
    r.Field("names", v.names);
  });
  engine::ComponentRegistry::Register<Link>("Link", [](engine::FieldReader& r, Link& l) {
    r.Field("value", l.value).Field("object", l.object).Field("pivot", l.pivot).Field("piece", l.piece);
  });
  std::string error;
  auto coin = engine::Template::Parse(
      R"({"name": "Coin", "components": [{"type": "Value", "number": 1}], "children": [{"name": "Shine"}]})", "Coin",
      error);
  Require(coin != nullptr, "the seed template reads");
  engine::Resources::Provide("Pieces/Coin", coin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (SetUpOnce(), true);
  (void)ready;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  auto t = engine::Template::Parse(text, "fuzz.json", error);
  Require((t == nullptr) != error.empty(), "a template or an error, never both");
  if (t == nullptr) {
    Require(error.starts_with("fuzz.json at "), "the error names the file and the place");
    return 0;
  }

  engine::RoutineRunner routines;
  engine::DelayedCalls delayed;
  engine::Lifecycle life(routines, delayed);
  life.MakeCurrent();
  engine::Scene scene("fuzz");
  engine::GameObject* parent = life.CreateObject("Parent", nullptr, &scene);
  size_t before = engine::LiveObjectCount();
  engine::GameObject* made = engine::Instantiate(t.get(), parent->transform());
  if (made == nullptr) {
    Require(engine::LiveObjectCount() == before, "a failed instance leaves nothing behind");
  } else {
    Require(CountObjects(*made) == t->objectCount(), "the instance has the objects the template counts");
  }
  life.DestroySceneObjects(scene);
  return 0;
}
