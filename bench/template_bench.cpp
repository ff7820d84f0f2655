// Cost of making an instance of a 1,000-object template: building the tree
// asleep, reading every component's fields (a reference each), waking it up.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/loop/engine.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/instantiate.h"
#include "engine/resource/template.h"
#include "engine/scene/scene_queries.h"

namespace {

// Its three fields cover a vector, an integer and a reference to another object's transform, so
// each instance exercises all three kinds of field reading.
class Block : public engine::Component {
 public:
  glm::vec3 offset{0.0f};
  int32_t cubeNumber = 0;
  engine::Ref<engine::Transform> group;
};

// A root, 9 groups and 110 blocks in each: 1,000 objects.
std::string ThousandObjects() {
  std::string json = R"({"name": "Level", "children": [)";
  // The count is 1 root + 9 groups + 9 * 110 blocks = 1,000. Changing either loop bound means
  // changing the object count check and the items figure in the benchmark too.
  for (int g = 0; g < 9; ++g) {
    json += g ? "," : "";
    json += R"({"name": "Group )" + std::to_string(g) + R"(", "children": [)";
    for (int b = 0; b < 110; ++b) {
      json += b ? "," : "";
      json += R"({"name": "Block", "tag": "Cube", "transform": {"position": [)" + std::to_string(b) +
              R"(, 0, 2], "rotation": [0, 90, 0]}, "components": [{"type": "Block", "offset": [0, 1, 0], )"
              R"("cubeNumber": 3, "group": {"ref": ".."}}]})";
    }
    json += "]}";
  }
  return json + "]}";
}

void BM_InstantiateThousandObjectTemplate(benchmark::State& state) {
  // The type name and the field names here must match the keys written in the JSON text, and
  // registration comes before the template is parsed.
  engine::ComponentRegistry::Register<Block>("Block", [](engine::FieldReader& r, Block& b) {
    r.Field("offset", b.offset).Field("cubeNumber", b.cubeNumber).Field("group", b.group);
  });
  std::string error;
  auto level = engine::Template::Parse(ThousandObjects(), "bench level", error);
  // The null test comes first, so the count is read only from a parsed template. Returning before
  // the loop leaves nothing timed.
  if (level == nullptr || level->objectCount() != 1000) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine engine;
  for (auto _ : state) {
    engine::GameObject* root = engine::Instantiate(level.get());
    benchmark::DoNotOptimize(root);
    // Teardown runs with the clock stopped. No engine frame is stepped in this loop, so pending
    // destroys are flushed by hand, and trees do not pile up between iterations.
    state.PauseTiming();
    engine::Destroy(root);
    engine.lifecycle().FlushDestroys();
    state.ResumeTiming();
  }
  // Each iteration makes 1,000 objects, so the reported rate is objects per second.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InstantiateThousandObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
