// Settings that apply to the whole picture: the quality level, global shader
// colours by property id, the sky material, the light and the fog. State of the
// run (engine_context.h): each engine starts from the defaults; only the
// property ids are kept for the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/render/material.h"

namespace engine {

// Quality levels: 0 low (no shadows, no post-processing), 1 medium (blob
// shadows), 2 high (blob shadows and post-processing when the camera asks).
class QualitySettings {
 public:
  static int GetQualityLevel();
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static int levelCount() { return 3; }
};

class Shader {
 public:
  // A stable id for a property name ("_FoamColor").
  static int PropertyToID(std::string_view name);
  static void SetGlobalColor(int id, Color color);
  static Color GetGlobalColor(int id);  // white when never set
};

class RenderSettings {
 public:
  static const std::shared_ptr<Material>& skybox();
  static void SetSkybox(std::shared_ptr<Material> sky);
  static Color ambientLight();
  static void SetAmbientLight(Color color);
  static glm::vec3 sunDirection();  // the direction the light travels
  static void SetSunDirection(glm::vec3 direction);
  static Color fogColor();
  static void SetFog(Color color, float start, float end);
  static float fogStart();
  static float fogEnd();
};

}  // namespace engine
