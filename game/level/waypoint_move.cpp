#include "game/level/waypoint_move.h"

namespace Tobrenn {

int WaypointMove::AddFinishListener(std::function<void()> listener) {
  const int id = nextListenerId_++;
  onFinish.emplace_back(id, std::move(listener));
  return id;
}

void WaypointMove::RemoveFinishListener(int id) {
  std::erase_if(onFinish, [id](const auto& entry) { return entry.first == id; });
}

void WaypointMove::Reset() {
  isMoving = false;
  transform()->SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void WaypointMove::Finish() {
  isMoving = false;
  const auto listeners = onFinish;
  for (const auto& entry : listeners) entry.second();
}

}  // namespace Tobrenn
