// The skid-mark trail: a ring of at most 40 marks on a surface, each a point
// with its normal, joined or not to a previous mark. Joined marks are drawn as a
// flat strip 0.8 units wide, raised 0.02 along the normal, in one colour for the
// whole trail. When all 40 are used, the oldest is overwritten.
//
// Joining rules of AddSkidMark(point, normal, join):
//  - a point closer than 0.5 units to the mark it should join adds nothing and
//    returns that mark's index;
//  - a point farther than sqrt(2.5) from it starts a new strip instead.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/render/render_registry.h"
#include "engine/scene/component.h"

namespace engine {

class SkidMarks : public Component {
 public:
  static constexpr int kMaxMarks = 40;
  static constexpr float kMinDistance = 0.5f;
  static constexpr float kMaxJoinDistanceSquared = 2.5f;
  static constexpr float kWidth = 0.8f;
  static constexpr float kLift = 0.02f;

  struct Mark {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 side{1.0f, 0.0f, 0.0f};  // half-width offset across the strip
    int32_t joinedTo = -1;             // index of the previous mark of its strip, or -1
    bool used = false;
  };

  // Lays a mark and returns its index (or the joined mark's, see above).
  int32_t AddSkidMark(glm::vec3 point, glm::vec3 normal, int32_t join);
  void SetColor(Color color) { color_ = color; }
  Color color() const { return color_; }
  const std::array<Mark, kMaxMarks>& marks() const { return marks_; }
  int32_t markCount() const { return count_; }
  uint32_t version() const { return version_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::array<Mark, kMaxMarks> marks_{};
  int32_t next_ = 0;
  int32_t count_ = 0;
  uint32_t version_ = 0;
  Color color_ = Color::Black();
  RegistrySlot registrySlot_;  // kept by RenderRegistry
  friend class RenderRegistry;
};

}  // namespace engine
