// An engine with a fresh content folder that tests write small JSON files into,
// and a few authorable components.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/resource/component_registry.h"
#include "engine/resource/resources.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_dir.h"

namespace resource_test {

// Where Target and Linker record their Awake calls. It is null outside a running ContentTest,
// which points it at its own log in SetUp, so an Awake has to check it before use.
inline testing_support::CallLog* gAwakes = nullptr;

// Files give the number, not the name: "kind": 2 is read as SpeedUp.
enum class Kind : int32_t { None = 0, Magnet = 1, SpeedUp = 2 };

// A value other components refer to.
class Target : public engine::Component {
 public:
  int32_t value = 0;
  void Awake() override {
    if (gAwakes) gAwakes->Add(name() + ".Target");
  }
};

// One field of every plain kind.
class Probe : public engine::Component {
 public:
  bool flag = false;
  // Like the "default" label below, -1 differs from zero or empty, so a test can tell a field left
  // out of the file from one read as zero.
  int32_t count = -1;
  uint32_t mask = 0;
  float speed = 0.5f;
  double precise = 0.0;
  std::string label = "default";
  glm::vec2 hole{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 extra{0.0f};
  engine::Color tint = engine::Color::White();
  std::vector<int32_t> holes;
  Kind kind = Kind::None;
};

// Refers to objects and components of its own tree.
class Linker : public engine::Component {
 public:
  engine::Ref<Target> target;
  engine::Ref<engine::GameObject> holder;
  engine::Ref<engine::Transform> pivot;
  Target* raw = nullptr;
  engine::TemplateRef piece;
  // Stays -1 if target was empty at Awake. Otherwise it keeps the value seen at that moment, which
  // shows whether the target's fields had been read by then.
  int32_t seenInAwake = -1;
  void Awake() override {
    if (gAwakes) gAwakes->Add(name() + ".Linker");
    if (target) seenInAwake = target->value;
  }
};

inline void RegisterTestComponents() {
  using engine::FieldReader;
  // The string is what a file puts in "type", and the Field names are the keys it may use.
  engine::ComponentRegistry::Register<Target>("Target", [](FieldReader& r, Target& t) { r.Field("value", t.value); });
  engine::ComponentRegistry::Register<Probe>("Probe", [](FieldReader& r, Probe& p) {
    r.Field("flag", p.flag).Field("count", p.count).Field("mask", p.mask).Field("speed", p.speed);
    r.Field("precise", p.precise).Field("label", p.label).Field("hole", p.hole).Field("offset", p.offset);
    r.Field("extra", p.extra).Field("tint", p.tint).Field("holes", p.holes).Field("kind", p.kind);
  });
  engine::ComponentRegistry::Register<Linker>("Linker", [](FieldReader& r, Linker& l) {
    r.Field("target", l.target).Field("holder", l.holder).Field("pivot", l.pivot).Field("raw", l.raw);
    r.Field("piece", l.piece);
  });
}

class ContentTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterTestComponents();
    engine::Resources::SetContentDirectory(dir_.Path());
    gAwakes = &awakes;
  }
  void TearDown() override {
    // Cleared before the engine shuts down, so an Awake run from there on is not recorded.
    gAwakes = nullptr;
    EngineTest::TearDown();
  }
  // Writes content/<path>.json.
  void Write(std::string_view path, std::string_view json) {
    std::filesystem::path file = dir_.Path() / (std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    // Replaces an earlier file of the same path. The stream is a temporary, so the file is closed
    // before the next statement can load it.
    std::ofstream(file) << json;
  }
  testing_support::CallLog awakes;

 private:
  halvick::test::TempDir dir_;
};

}  // namespace resource_test
