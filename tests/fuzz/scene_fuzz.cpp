// Fuzz target of scene files: arbitrary text as a scene, built into a scene
// that is never loaded (so nothing in it wakes), the way the scene manager
// builds one. Whatever the input, the build gives the roots or an error naming
// the file and the place, and a failed build's objects all go with the scene.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resource/resources.h"
#include "engine/resource/scene_files.h"
#include "engine/resource/template.h"
#include "engine/scene/scene.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Require(bool condition, const char* what) { fuzz::Require(condition, "scene_fuzz", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::SetUpObjectTrees("scene_fuzz"), true);
  (void)ready;
  const std::string_view text = fuzz::Text(data, size);

  fuzz::Stage stage;
  const size_t before = engine::LiveObjectCount();
  {
    engine::Scene scene("Fuzz");
    std::string error;
    const bool built = engine::BuildSceneFromJson(scene, text, "Scenes/Fuzz.json", error);
    Require(built == error.empty(), "a scene or an error, never both");
    if (!built) fuzz::RequireNamesFile(error, "Scenes/Fuzz.json", "scene_fuzz");
    size_t objects = 0;
    for (const auto& root : scene.roots()) objects += fuzz::CountObjects(*root);
    if (built) Require(objects <= engine::detail::kMaxObjects, "a scene beyond the object limit");
    stage.life.DestroySceneObjects(scene);
  }
  Require(engine::LiveObjectCount() == before, "the scene's objects outlive it");
  return 0;
}
