/*
 * Keeps lists of the mesh renderers, particle systems and skid marks to draw. Each item stores its
 * own list position in registrySlot_, which makes adding and removing constant-time without a
 * search.
 */
#include "engine/render/render_registry.h"

#include "engine/core/engine_context.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"

namespace engine {

RenderRegistry& RenderRegistry::Shared() { return EngineContext::CurrentState<RenderRegistry>(); }

template <class T>
void RenderRegistry::Insert(std::vector<T*>& list, T* item) {
  // A slot of 0 or more means already listed, so adding twice has no effect.
  if (item->registrySlot_.index >= 0) return;
  item->registrySlot_.index = static_cast<int32_t>(list.size());
  list.push_back(item);
}

// Order does not matter: the renderer sorts by mesh and material.
template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T* item) {
  const int32_t index = item->registrySlot_.index;
  if (index < 0) return;
  // The last item fills the gap: removing A from A, B, C leaves C, B. When the item is itself
  // last, it is briefly given its old index again, so the reset to -1 must come at the end.
  T* last = list.back();
  list[static_cast<size_t>(index)] = last;
  last->registrySlot_.index = index;
  list.pop_back();
  item->registrySlot_.index = -1;
}

void RenderRegistry::Add(MeshRenderer* r) { Insert(meshRenderers_, r); }
void RenderRegistry::Remove(MeshRenderer* r) { Erase(meshRenderers_, r); }
void RenderRegistry::Add(ParticleSystem* p) { Insert(particles_, p); }
void RenderRegistry::Remove(ParticleSystem* p) { Erase(particles_, p); }
void RenderRegistry::Add(SkidMarks* s) { Insert(skidMarks_, s); }
void RenderRegistry::Remove(SkidMarks* s) { Erase(skidMarks_, s); }

}  // namespace engine
