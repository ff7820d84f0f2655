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
#include "engine/scene/scene.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::CountObjects;

void Require(bool condition, const char* what) { fuzz::Require(condition, "template_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::SetUpObjectTrees("template_fuzz"), true);
  (void)ready;
  std::string error;
  auto t = engine::Template::Parse(fuzz::Text(data, size), "fuzz.json", error);
  Require((t == nullptr) != error.empty(), "a template or an error, never both");
  if (t == nullptr) {
    fuzz::RequireNamesFile(error, "fuzz.json", "template_fuzz");
    return 0;
  }

  fuzz::Stage stage;
  engine::Scene scene("fuzz");
  engine::GameObject* parent = stage.life.CreateObject("Parent", nullptr, &scene);
  size_t before = engine::LiveObjectCount();
  engine::GameObject* made = engine::Instantiate(t.get(), parent->transform());
  if (made == nullptr) {
    Require(engine::LiveObjectCount() == before, "a failed instance leaves nothing behind");
  } else {
    Require(CountObjects(*made) == t->objectCount(), "the instance has the objects the template counts");
    Require(t->objectCount() <= engine::detail::kMaxObjects, "an instance beyond the object limit");
    Require(t->tree().depth <= engine::detail::kMaxObjectDepth, "objects nested beyond the depth limit");
  }
  stage.life.DestroySceneObjects(scene);
  return 0;
}
