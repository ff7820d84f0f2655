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

class RenderRegistry {
 public:
  static RenderRegistry& Shared();

  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<SkidMarks*>& skidMarks() const { return skidMarks_; }

  void Add(MeshRenderer* r) { Insert(meshRenderers_, r); }
  void Remove(MeshRenderer* r) { Erase(meshRenderers_, r); }
  void Add(ParticleSystem* p) { Insert(particles_, p); }
  void Remove(ParticleSystem* p) { Erase(particles_, p); }
  void Add(SkidMarks* s) { Insert(skidMarks_, s); }
  void Remove(SkidMarks* s) { Erase(skidMarks_, s); }

 private:
  template <class T>
  static void Insert(std::vector<T*>& list, T* item) {
    list.push_back(item);
  }
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list[i] = list.back();  // order does not matter: the renderer sorts by mesh and material
        list.pop_back();
        return;
      }
    }
  }

  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<SkidMarks*> skidMarks_;
};

}  // namespace engine
