#include "tools/plan_view.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/image_painter.h"
#include "engine/image/png_writer.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/game_controller.h"
#include "game/level/obstacle.h"
#include "tests/support/temp_dir.h"
#include "tools/headless_game.h"

namespace {

bool Greenish(engine::Rgba8 c) { return c.g > c.r + 40 && c.g > c.b; }
bool Reddish(engine::Rgba8 c) { return c.r > c.g + 40 && c.r > c.b + 40; }

// The mask the wall handling finds for a rider at `at` (world x, z), on the nearest wall.
uint32_t MaskMet(GameController& game, glm::vec2 at) {
  std::vector<Obstacle*> walls;
  game.obstacleGroup->gameObject()->GetComponentsInChildren<Obstacle>(walls);
  Obstacle* nearest = nullptr;
  for (Obstacle* wall : walls) {
    const glm::vec3 p = wall->transform()->position();
    if (nearest == nullptr ||
        glm::distance(at, glm::vec2(p.x, p.z)) <
            glm::distance(at, glm::vec2(nearest->transform()->position().x, nearest->transform()->position().z))) {
      nearest = wall;
    }
  }
  if (nearest == nullptr) return ~0u;
  const engine::Aabb box = nearest->GetComponent<engine::BoxCollider>()->bounds();
  const int columns = static_cast<int>(std::max(box.max.x - box.min.x, box.max.z - box.min.z));
  const glm::vec3 o = nearest->transform()->position();
  const glm::vec3 r = nearest->transform()->right();
  const float side = (at.x - o.x) * r.x + (at.y - o.z) * r.z;
  const int column = std::clamp(static_cast<int>(std::nearbyint(side)) + columns / 2, 0, columns - 1);
  return nearest->GetHolePosition(column);
}

glm::vec2 Centre(const tools::PlanShape& s) {
  glm::vec2 sum(0.0f);
  for (glm::vec2 p : s.outline) sum += p;
  return sum / static_cast<float>(s.outline.size());
}

// Level 3 teaches gaps: walls with three, two and one open columns, and a 1-high wall.
TEST(PlanView, WallColumnsShowTheirMasksWhereTheyStand) {
  tools::HeadlessGame headless;
  ASSERT_TRUE(headless.Start({HALVICK_CONTENT_DIR, 1, 3, false, "plan-view-test"}));
  headless.engine().Step();
  GameController* game = headless.game();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->CurrentLevel(), 3);
  const tools::LevelPlan plan = tools::CapturePlan(*game, 3);
  ASSERT_LT(plan.low.x, plan.high.x);

  constexpr float kPpu = 4.0f;  // with room to spare the plan is drawn at this scale, 8 pixels in
  const engine::Image image = tools::DrawPlan(plan, {4000, 4000}, kPpu);
  auto pixel = [&](glm::vec2 world) {
    return image.At(static_cast<int>(8.0f + (world.x - plan.low.x) * kPpu),
                    static_cast<int>(8.0f + (plan.high.y - world.y) * kPpu));
  };
  int open = 0;
  int solid = 0;
  for (const tools::PlanShape& s : plan.shapes) {
    if (s.outline.size() != 4) continue;
    const engine::Rgba8 drawn = pixel(Centre(s));
    const engine::Rgba8 own = engine::ToRgba8(s.colour);
    if (Greenish(own)) {
      ++open;
      EXPECT_TRUE(Greenish(drawn)) << "an open column drawn over at " << Centre(s).x << ", " << Centre(s).y;
      EXPECT_EQ(MaskMet(*game, Centre(s)), 0u) << "a rider at an open column's place meets a closed one";
    } else if (Reddish(own) && s.height > 0.0f) {
      ++solid;
    }
  }
  EXPECT_EQ(open, 3 + 2 + 1);
  EXPECT_GE(solid, 5 + 2 + 3 + 4);  // the 1-high wall and the walls' closed columns
  // Off the road the picture is background, not road.
  const engine::Rgba8 corner = image.At(1, 1);
  EXPECT_LT(corner.r, 60);
}

TEST(PlanView, ContactSheetPutsTilesInRows) {
  tools::LevelPlan a;
  a.level = 7;
  a.low = {0, 0};
  a.high = {10, 40};
  a.shapes.push_back({{{0, 0}, {10, 0}, {10, 40}, {0, 40}}, glm::vec4(1.0f), -10.0f});
  const engine::Image sheet = tools::DrawContactSheet({a, a, a}, 2, {50, 100});
  EXPECT_EQ(sheet.Width(), 100);
  EXPECT_EQ(sheet.Height(), 200);
  // The third tile, alone on the second row, is drawn; its neighbour's place is empty.
  EXPECT_GT(sheet.At(25, 150).r, 200);
  EXPECT_LT(sheet.At(75, 150).r, 60);
}

}  // namespace
