// The renderers a frame draws, kept in flat lists by the components themselves
// as they are enabled and disabled, so drawing never walks the scene tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
class ParticleSystem;
class SkidMarks;

// An item's index in its registry list; -1 while it is not listed.
struct RegistrySlot {
  int32_t index = -1;
};

class RenderRegistry {
 public:
  // The registry of the run (engine_context.h).
  static RenderRegistry& Shared();

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<SkidMarks*>& skidMarks() const { return skidMarks_; }

  // Removing is O(1): each item keeps its index in its list (its registrySlot_).
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(SkidMarks* s);
  void Remove(SkidMarks* s);

 private:
  template <class T>
  static void Insert(std::vector<T*>& list, T* item);
  template <class T>
  static void Erase(std::vector<T*>& list, T* item);

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<SkidMarks*> skidMarks_;
};

}  // namespace engine
