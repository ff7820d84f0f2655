// Shared by the object-tree fuzz targets (templates, scenes): the small
// component types they read fields into, and the engine's stage to build on.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/component.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "tests/fuzz/fuzz_check.h"

namespace fuzz {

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

inline void RegisterComponents() {
  engine::ComponentRegistry::Register<Value>("Value", [](engine::FieldReader& r, Value& v) {
    r.Field("number", v.number).Field("speed", v.speed).Field("offset", v.offset).Field("tint", v.tint);
    r.Field("names", v.names);
  });
  engine::ComponentRegistry::Register<Link>("Link", [](engine::FieldReader& r, Link& l) {
    r.Field("value", l.value).Field("object", l.object).Field("pivot", l.pivot).Field("piece", l.piece);
  });
}

// Once per object-tree target: quiet log, the component types, and a
// template "Pieces/Coin" (a root and one child) that inputs may instance.
inline void SetUpObjectTrees(const char* target) {
  engine::Log::SetConsoleEnabled(false);
  RegisterComponents();
  std::string error;
  auto coin = engine::Template::Parse(
      R"({"name": "Coin", "components": [{"type": "Value", "number": 1}], "children": [{"name": "Shine"}]})", "Coin",
      error);
  Require(coin != nullptr, target, "the seed template reads");
  engine::Resources::Provide("Pieces/Coin", coin);
}

// What objects are made in, current while it lives: one per input.
struct Stage {
  engine::RoutineRunner routines;
  engine::DelayedCalls delayed;
  engine::Lifecycle life{routines, delayed};
  Stage() { life.MakeCurrent(); }
};

// Objects of a tree, the root included.
inline size_t CountObjects(const engine::GameObject& o) {
  size_t n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

}  // namespace fuzz
