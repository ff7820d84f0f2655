#include "engine/render/render_registry.h"

namespace engine {

RenderRegistry& RenderRegistry::Shared() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace engine
