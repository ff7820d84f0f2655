// Outlines shared by the textures and sprites: stars, regular polygons and
// hearts, in pixel coordinates.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/image/image_painter.h"

namespace halvick::art {

// Star with `tips` points; the first tip points up when rotation is 0.
std::vector<glm::vec2> StarPoints(glm::vec2 centre, float outerRadius, float innerRadius, int tips = 5,
                                  float rotationDegrees = 0.0f);
// Regular polygon; the first corner points up when rotation is 0.
std::vector<glm::vec2> RegularPolygon(glm::vec2 centre, float radius, int sides, float rotationDegrees = 0.0f);
// Heart `size` pixels wide, centred on `centre`.
void FillHeart(engine::ImagePainter& painter, glm::vec2 centre, float size, const engine::Brush& brush);

}  // namespace halvick::art
