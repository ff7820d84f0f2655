#include "engine/physics/trigger_pairs.h"

#include <algorithm>
#include <iterator>

namespace engine {

void TriggerPairs::Reserve(size_t pairs) {
  current_.reserve(pairs);
  entered_.reserve(pairs);
  left_.reserve(pairs);
}

void TriggerPairs::Step(std::vector<PairKey>& pairs) {
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  entered_.clear();
  left_.clear();
  std::set_difference(pairs.begin(), pairs.end(), current_.begin(), current_.end(),
                      std::back_inserter(entered_));
  std::set_difference(current_.begin(), current_.end(), pairs.begin(), pairs.end(),
                      std::back_inserter(left_));
  current_.swap(pairs);
  pairs.clear();
}

void TriggerPairs::RemoveId(uint32_t id, std::vector<PairKey>& removed) {
  auto holds = [id](PairKey key) { return PairFirst(key) == id || PairSecond(key) == id; };
  for (PairKey key : current_) {
    if (holds(key)) removed.push_back(key);
  }
  current_.erase(std::remove_if(current_.begin(), current_.end(), holds), current_.end());
}

bool TriggerPairs::Contains(PairKey key) const {
  return std::binary_search(current_.begin(), current_.end(), key);
}

void TriggerPairs::Clear() {
  current_.clear();
  entered_.clear();
  left_.clear();
}

}  // namespace engine
