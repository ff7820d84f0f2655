// A fan of coins laid out by code before the first frame, as children of the
// component's object: rows along local z, two coins on even rows (x -1 and 1,
// turned -15 and 15 degrees) and three on odd rows (x -2, 0 and 2, turned -30,
// 0 and 30 degrees). An object that already has children keeps them and gets
// no coins, so a fan saved with its coins is not filled twice.
#pragma once

#include <cstdint>

#include "engine/resource/template_ref.h"
#include "engine/scene/component.h"

class GenerateCoin : public engine::Component {
 public:
  engine::TemplateRef coinPrefab;  // set in the template
  float offsetY = 11.75f;          // height of every coin in the local frame
  float offsetZ = 1.0f;            // local z of the first row
  float spacing = 1.0f;            // between rows along local z
  int32_t rowNumber = 20;          // 0 to MAX_ROWS (refused beyond when read)

  // Most rows of one fan: 2.5 coins a row, and a fan is a short stretch of road.
  static constexpr int32_t MAX_ROWS = 200;

  void Start() override;
};
