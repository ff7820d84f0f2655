/*
 * Fills a fan row by row from two fixed tables of sideways slots, moving forward by the spacing
 * after each row. Everything happens in one pass at start, and a missing prefab or a row count of
 * zero leaves the object empty.
 */
#include "game/level/generate_coin.h"

#include <span>

#include "engine/resource/instantiate.h"
#include "engine/scene/transform.h"

namespace {

struct CoinSlot {
  float x;
  float yawDegrees;
};

constexpr CoinSlot kEvenRow[] = {{-1.0f, -15.0f}, {1.0f, 15.0f}};
constexpr CoinSlot kOddRow[] = {{-2.0f, -30.0f}, {0.0f, 0.0f}, {2.0f, 30.0f}};

}  // namespace

void GenerateCoin::Start() {
  if (transform()->childCount() > 0 || rowNumber <= 0 || !coinPrefab) return;
  float z = offsetZ;
  // With the default 20 rows, ten even rows of 2 and ten odd rows of 3 give 50 coins.
  for (int32_t row = 0; row < rowNumber; ++row, z += spacing) {
    const bool even = row % 2 == 0;
    for (const CoinSlot& slot : even ? std::span<const CoinSlot>(kEvenRow) : std::span<const CoinSlot>(kOddRow)) {
      engine::GameObject* coin = engine::Instantiate(coinPrefab, transform());
      if (coin == nullptr) return;  // the template failed and was logged; one message is enough
      coin->transform()->SetLocalPosition({slot.x, offsetY, z});
      coin->transform()->SetLocalRotation(engine::EulerToQuat({0.0f, slot.yawDegrees, 0.0f}));
    }
  }
}
