/*
 * Turns a level's scene objects into flat coloured polygons in world x, z and paints them as a
 * picture from above. CapturePlan runs AddRoad first, because the road's triangles alone set the
 * plan's bounds, then AddPieces, which sorts trigger colliders by tag and passes walls to AddWall.
 * DrawPlan and DrawContactSheet get a scale from FitScale and hand over to DrawInto, which paints
 * the shapes by ascending height, then the ridden line and the level number on top.
 */
#include "tools/plan_view.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

#include <glm/mat4x4.hpp>
#include <glm/vector_relational.hpp>

#include "engine/image/image_painter.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/level/game_controller.h"
#include "game/level/obstacle.h"

namespace tools {

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: in Hex(0x33E0FF) red is 0x33 = 51, and 51 / 255 =
// 0.2.
constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr glm::vec4 kBackground = Hex(0x20242C);
constexpr glm::vec4 kRoad = Hex(0x9AA0AB);
constexpr glm::vec4 kFinishLine = Hex(0xFFFFFF);
constexpr glm::vec4 kOpenColumn = Hex(0x3DDC84);
constexpr glm::vec4 kGapColumn = Hex(0xA05CE0);
constexpr glm::vec4 kBlock = Hex(0x7A1020);
constexpr glm::vec4 kCube = Hex(0xFFD23F);
constexpr glm::vec4 kCoin = Hex(0xFFB000);
constexpr glm::vec4 kMagnet = Hex(0xFF3DC8);
constexpr glm::vec4 kSpeedUp = Hex(0x33E0FF);
constexpr glm::vec4 kWater = Hex(0x2F7BFF);
constexpr glm::vec4 kHole = Hex(0x050505);
constexpr glm::vec4 kHill = Hex(0x8A5A2B);
constexpr glm::vec4 kSlope = Hex(0xD9B27A);
constexpr glm::vec4 kLine = Hex(0xFF3B3B);
constexpr glm::vec4 kLabel = Hex(0xFFFFFF);

// Heights at which shapes are drawn, low first.
constexpr float kRoadLayer = -10.0f;
// The speed-up adds 1 and slopes add 2 to this layer, so they show over water, holes and hills yet
// stay below kPieceLayer.
constexpr float kZoneLayer = 10.0f;
constexpr float kPieceLayer = 20.0f;
constexpr float kCoinLayer = 30.0f;
constexpr int kStepsShown = 2;  // of the bonus stretch

glm::vec2 XZ(glm::vec3 p) { return {p.x, p.z}; }

// The corners run round the rectangle in order, as an outline needs. The half lengths are world
// units only if `along` and `across` are unit vectors.
std::vector<glm::vec2> Box(glm::vec2 centre, glm::vec2 along, glm::vec2 across, float halfAlong, float halfAcross) {
  return {centre - along * halfAlong - across * halfAcross, centre + along * halfAlong - across * halfAcross,
          centre + along * halfAlong + across * halfAcross, centre - along * halfAlong + across * halfAcross};
}

std::vector<glm::vec2> Rect(glm::vec2 low, glm::vec2 high) {
  return {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
}

// A wall column's colour from its mask: open, solid (by height) or with a gap in height.
glm::vec4 ColumnColour(uint32_t mask) {
  if (mask == 0) return kOpenColumn;
  // A solid column fills its bits from the lowest up, so its bit width equals its count of set
  // bits: 0b0111 gives 3 and 3. Both 0b0101 and 0b0110 have width 3 but 2 set bits, so they count
  // as having a gap.
  const int height = std::bit_width(mask);
  if (std::popcount(mask) != height) return kGapColumn;
  // Height 1 gives the lightest red, 3 gives (3 - 1) / 4 = 0.5, and 5 or more the darkest.
  const float t = std::clamp(static_cast<float>(height - 1) / 4.0f, 0.0f, 1.0f);
  return glm::mix(Hex(0xFF8A80), Hex(0xB71C1C), t);
}

glm::vec4 PileColour(float height) {
  // A height of 1 or less keeps plain kCube; 2 goes a quarter of the way to the darkest tone, 5 or
  // more all the way.
  const float t = std::clamp((height - 1.0f) / 4.0f, 0.0f, 1.0f);
  return glm::mix(kCube, Hex(0x9C4A00), t);
}

void AddRoad(const engine::Transform& root, LevelPlan& plan) {
  std::vector<engine::MeshRenderer*> renderers;
  root.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(renderers);
  for (engine::MeshRenderer* renderer : renderers) {
    if (renderer->mesh == nullptr || !renderer->gameObject()->activeInHierarchy()) continue;
    const std::string& name = renderer->gameObject()->name();
    glm::vec4 colour = kRoad;
    float layer = kRoadLayer;
    if (name == "Block" && renderer->sharedMaterial() != nullptr) {  // a bonus step, in its own colour
      const engine::Color c = renderer->sharedMaterial()->color;
      colour = {c.r, c.g, c.b, 1.0f};
    } else if (name == "FinishLine") {
      colour = kFinishLine;
      // Lifts the line over the road it lies on; at equal heights the order of capture would
      // decide.
      layer = kRoadLayer + 5.0f;
    } else if (name.rfind("Flame", 0) == 0) {
      continue;
    }
    // The bonus stretch is the same in every level: its first steps show where it begins.
    const engine::Transform* parent = renderer->transform()->parent();
    // Only the direct parent is looked at: "Step_2" is drawn, "Step_3" skipped. This comes before
    // the bounds are updated, so hidden steps do not stretch the plan.
    if (parent != nullptr && parent->gameObject()->name().rfind("Step_", 0) == 0 &&
        std::atoi(parent->gameObject()->name().c_str() + 5) > kStepsShown) {
      continue;
    }
    const glm::mat4& m = renderer->transform()->localToWorldMatrix();
    const engine::MeshData& data = renderer->mesh->data;
    // Testing i + 2 avoids unsigned wrap-around on an empty index list and drops an incomplete
    // last triangle.
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
      glm::vec3 p[3];
      for (int k = 0; k < 3; ++k) p[k] = glm::vec3(m * glm::vec4(data.positions[data.indices[i + k]], 1.0f));
      const glm::vec2 a = XZ(p[0]), b = XZ(p[1]), c = XZ(p[2]);
      // The cross product of two edges, twice the triangle's area; fabs makes the winding
      // irrelevant.
      const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
      // Dropping these also keeps normalize() in `grow` from getting a zero vector, as the corners
      // of a triangle with area differ from its centre.
      if (area < 1e-4f) continue;  // a side face, seen edge on
      // Grown a little about its centre, so that neighbours leave no seam between them.
      const glm::vec2 centre = (a + b + c) / 3.0f;
      // A corner 1 unit from the centre moves out to 1.03 + 0.03 = 1.06; the fixed part matters
      // for small triangles.
      auto grow = [&](glm::vec2 q) { return centre + (q - centre) * 1.03f + glm::normalize(q - centre) * 0.03f; };
      // The mean world height is added to the layer, so higher road covers lower road where they
      // cross.
      plan.shapes.push_back({{grow(a), grow(b), grow(c)}, colour, layer + (p[0].y + p[1].y + p[2].y) / 3.0f});
      for (const glm::vec2 q : {a, b, c}) {
        plan.low = glm::min(plan.low, q);
        plan.high = glm::max(plan.high, q);
      }
    }
  }
}

void AddWall(const engine::BoxCollider& collider, const Obstacle& obstacle, LevelPlan& plan) {
  const engine::Aabb box = collider.bounds();
  // The longer horizontal side of the world box gives the count, at one column per unit.
  const int columns = static_cast<int>(std::max(box.max.x - box.min.x, box.max.z - box.min.z));
  const engine::Transform* wall = collider.transform();
  const glm::vec2 right = glm::normalize(XZ(wall->right()));
  const glm::vec2 forward = glm::normalize(XZ(wall->forward()));
  const glm::vec2 origin = XZ(wall->position());
  // With 5 columns, i - 5 / 2 runs from -2 to 2 about the wall's position.
  for (int i = 0; i < columns; ++i) {
    // The column the wall handling finds for a player i - columns / 2 along the wall's right axis.
    const glm::vec2 centre = origin + right * static_cast<float>(i - columns / 2);
    // Columns past the end of holePosition get mask 0 and so show as open.
    const uint32_t mask = i < static_cast<int>(obstacle.holePosition.size()) ? obstacle.GetHolePosition(i) : 0u;
    // Each box is 0.92 wide at a spacing of 1, and the thin gap tells the columns apart.
    plan.shapes.push_back({Box(centre, forward, right, 0.5f, 0.46f), ColumnColour(mask), kPieceLayer});
  }
}

void AddPieces(const engine::Transform& group, LevelPlan& plan) {
  std::vector<engine::BoxCollider*> colliders;
  group.gameObject()->GetComponentsInChildren<engine::BoxCollider>(colliders);
  for (const engine::BoxCollider* collider : colliders) {
    // Only active trigger colliders count as pieces, and a tag not listed below adds nothing.
    if (!collider->isTrigger() || !collider->isActiveAndEnabled()) continue;
    // This box is aligned to the world axes, so a turned piece shows as the rectangle enclosing
    // it.
    const engine::Aabb box = collider->bounds();
    const glm::vec2 low = XZ(box.min), high = XZ(box.max);
    const glm::vec2 centre = (low + high) * 0.5f;
    const float height = box.max.y - box.min.y;
    const std::string& tag = collider->gameObject()->tag();
    if (tag == "Obstacle") {
      if (const Obstacle* obstacle = collider->GetComponent<Obstacle>()) AddWall(*collider, *obstacle, plan);
    } else if (tag == "ObstacleSingle") {
      plan.shapes.push_back({Rect(low, high), kBlock, kPieceLayer});
    } else if (tag == "Cube") {
      plan.shapes.push_back({Rect(low, high), PileColour(height), kPieceLayer});
    } else if (tag == "Coin") {
      // Coins and items get a fixed size, whatever their collider measures.
      plan.shapes.push_back({Box(centre, {0, 1}, {1, 0}, 0.3f, 0.3f), kCoin, kCoinLayer});
    } else if (tag == "Item") {
      plan.shapes.push_back({Box(centre, {0, 1}, {1, 0}, 0.5f, 0.5f), kMagnet, kCoinLayer});
    } else if (tag == "SpeedUp") {
      plan.shapes.push_back({Rect(low, high), kSpeedUp, kZoneLayer + 1.0f});
    } else if (tag == "Destroy") {
      plan.shapes.push_back({Rect(low, high), kWater, kZoneLayer});
    } else if (tag == "DestroyHole") {
      plan.shapes.push_back({Rect(low, high), kHole, kZoneLayer});
    } else if (tag == "Hill") {
      plan.shapes.push_back({Rect(low, high + glm::vec2(0.0f)), kHill, kZoneLayer});
    } else if (tag == "Slope") {
      plan.shapes.push_back({Rect(low - glm::vec2(0.4f, 0.0f), high + glm::vec2(0.4f, 0.0f)), kSlope, kZoneLayer + 2.0f});
    }
  }
}

// [SECTION] Numbers in a 3 x 5 pixel font

constexpr uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// Each digit takes 4 units of `scale` pixels, 3 drawn and 1 blank, so two digits need a plate 4 *
// 2 + 1 = 9 wide. `number` must not be negative, because each character indexes kDigits directly.
void DrawNumber(engine::ImagePainter& painter, int number, glm::vec2 at, float scale, glm::vec4 colour) {
  const std::string text = std::to_string(number);
  // A dark plate behind it, so it reads over the road.
  painter.FillRect({at.x - scale, at.y - scale, (4.0f * static_cast<float>(text.size()) + 1.0f) * scale, 7.0f * scale},
                   engine::Brush(Hex(0x000000, 0.6f)));
  for (size_t i = 0; i < text.size(); ++i) {
    const uint16_t bits = kDigits[text[i] - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Bit 14 is the top left pixel and bit 0 the bottom right: row 1, col 2 reads bit 14 - 5 =
        // 9.
        if (((bits >> (14 - (row * 3 + col))) & 1u) == 0) continue;
        painter.FillRect({at.x + (static_cast<float>(i) * 4.0f + static_cast<float>(col)) * scale,
                          at.y + static_cast<float>(row) * scale, scale, scale},
                         engine::Brush(colour));
      }
    }
  }
}

// Draws into `painter` the plan, fitted into the rectangle at `offset` of `size` pixels.
void DrawInto(engine::ImagePainter& painter, const LevelPlan& plan, glm::vec2 offset, glm::vec2 size, float ppu,
              float labelScale) {
  // The same floor of one unit as in FitScale; the two must agree, or the plan would not fill the
  // room it was scaled for.
  const glm::vec2 extent = glm::max(plan.high - plan.low, glm::vec2(1.0f));
  const glm::vec2 used = extent * ppu;
  // Centres the plan in the space given. DrawPlan passes exactly the used size, so only contact
  // sheet tiles have room to spare.
  const glm::vec2 origin = offset + (size - used) * 0.5f;
  // Image rows run downwards, so z is flipped: plan.high.y lands on the top edge.
  auto map = [&](glm::vec2 p) { return glm::vec2(origin.x + (p.x - plan.low.x) * ppu, origin.y + (plan.high.y - p.y) * ppu); };
  std::vector<const PlanShape*> order;
  order.reserve(plan.shapes.size());
  for (const PlanShape& s : plan.shapes) order.push_back(&s);
  // The sort is stable, so shapes of equal height keep their order of capture, the later one on
  // top.
  std::stable_sort(order.begin(), order.end(), [](const PlanShape* a, const PlanShape* b) { return a->height < b->height; });
  std::vector<glm::vec2> points;
  for (const PlanShape* s : order) {
    // One buffer serves all shapes. Every outline needs at least one point, since front() is taken
    // below.
    points.clear();
    for (glm::vec2 p : s->outline) points.push_back(map(p));
    // Pieces smaller than a pixel still show as one.
    glm::vec2 lo = points.front(), hi = points.front();
    for (glm::vec2 p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The height test keeps thin road triangles from being blown up into dots.
    if (s->height >= kZoneLayer && (hi.x - lo.x < 1.0f || hi.y - lo.y < 1.0f)) {
      const glm::vec2 c = (lo + hi) * 0.5f;
      painter.FillRect({c.x - 0.5f, c.y - 0.5f, 1.0f, 1.0f}, engine::Brush(s->colour));
      continue;
    }
    painter.FillPolygon(points, engine::Brush(s->colour));
  }
  // Follows the scale but never drops under 0.6 pixels: 2 pixels per unit would give 0.3 and gets
  // 0.6, while 10 gives 1.5.
  const float radius = std::max(0.6f, 0.15f * ppu);
  // The line stays inside the plan (it runs on up the bonus stretch past what is shown).
  auto inside = [&](glm::vec2 p) { return glm::all(glm::greaterThanEqual(p, plan.low)) && glm::all(glm::lessThanEqual(p, plan.high)); };
  // The last point reached by a drawn segment, where the dot goes; it stays 0 if no segment is
  // drawn.
  size_t end = 0;
  for (size_t i = 1; i < plan.line.size(); ++i) {
    // A segment crossing the edge is dropped whole, not clipped.
    if (!inside(plan.line[i - 1]) || !inside(plan.line[i])) continue;
    painter.FillCapsule(map(plan.line[i - 1]), map(plan.line[i]), radius, engine::Brush(kLine));
    end = i;
  }
  if (!plan.line.empty() && inside(plan.line[end])) {
    painter.FillCircle(map(plan.line[end]), radius * 3.0f, engine::Brush(plan.won ? kLabel : Hex(0x000000)));
  }
  DrawNumber(painter, plan.level, offset + glm::vec2(3.0f * labelScale), labelScale, kLabel);
}

// The tightest limit wins: for 20 x 100 units, a room of 400 x 400 pixels and a cap of 6, the
// candidates are 6, 20 and 4, so the scale is 4.
float FitScale(const LevelPlan& plan, glm::vec2 room, float maxPixelsPerUnit) {
  const glm::vec2 extent = glm::max(plan.high - plan.low, glm::vec2(1.0f));
  return std::min({maxPixelsPerUnit, room.x / extent.x, room.y / extent.y});
}

}  // namespace

LevelPlan CapturePlan(GameController& game, int level) {
  LevelPlan plan;
  plan.level = level;
  // The bounds start inside out, so the first corner sets both. If no road triangle turns up, low
  // stays above high and the bounds fall back to the origin.
  plan.low = glm::vec2(1e30f);
  plan.high = glm::vec2(-1e30f);
  if (engine::Transform* roads = game.roadGroup.get()) AddRoad(*roads, plan);
  if (plan.low.x > plan.high.x) plan.low = plan.high = glm::vec2(0.0f);
  // The margin also gives a plan without road an extent of 4 x 4.
  plan.low -= glm::vec2(2.0f);
  plan.high += glm::vec2(2.0f);
  // Pieces do not widen the bounds, which are final by now.
  for (engine::Transform* group : {game.obstacleGroup.get(), game.cubeGroup.get(), game.coinGroup.get(),
                                   game.itemGroup.get()}) {
    if (group != nullptr) AddPieces(*group, plan);
  }
  return plan;
}

engine::Image DrawPlan(const LevelPlan& plan, glm::ivec2 maxSize, float maxPixelsPerUnit) {
  constexpr float kPad = 8.0f;
  const glm::vec2 room = glm::vec2(maxSize) - 2.0f * kPad;
  const float ppu = FitScale(plan, room, maxPixelsPerUnit);
  const glm::vec2 used = glm::max(plan.high - plan.low, glm::vec2(1.0f)) * ppu;
  // The picture shrinks to the scaled plan plus padding, so it can be smaller than maxSize; ceil
  // keeps the last partial pixel.
  engine::Image image(static_cast<int>(std::ceil(used.x + 2.0f * kPad)), static_cast<int>(std::ceil(used.y + 2.0f * kPad)),
                      engine::ToRgba8(kBackground));
  engine::ImagePainter painter(image);
  DrawInto(painter, plan, glm::vec2(kPad), used, ppu, 3.0f);
  return image;
}

engine::Image DrawContactSheet(const std::vector<LevelPlan>& plans, int columns, glm::ivec2 tile) {
  columns = std::max(1, columns);
  // Rounds up: 7 plans in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(plans.size()) + columns - 1) / columns;
  engine::Image image(columns * tile.x, std::max(1, rows) * tile.y, engine::ToRgba8(kBackground));
  engine::ImagePainter painter(image);
  constexpr float kPad = 4.0f;
  const glm::vec2 room = glm::vec2(tile) - 2.0f * kPad;
  for (size_t i = 0; i < plans.size(); ++i) {
    // Operators group from the left here: with 3 columns, plan 4 lands in column 1 of row 1.
    const glm::vec2 cell(static_cast<float>(static_cast<int>(i) % columns * tile.x),
                         static_cast<float>(static_cast<int>(i) / columns * tile.y));
    // A frame line between tiles.
    painter.FillRect({cell.x, cell.y, static_cast<float>(tile.x), 1.0f}, engine::Brush(Hex(0x3A404C)));
    painter.FillRect({cell.x, cell.y, 1.0f, static_cast<float>(tile.y)}, engine::Brush(Hex(0x3A404C)));
    // Each tile has its own scale, so lengths do not compare between tiles.
    const float ppu = FitScale(plans[i], room, 6.0f);
    DrawInto(painter, plans[i], cell + glm::vec2(kPad), room, ppu, 2.0f);
  }
  return image;
}

}  // namespace tools
