// The set of touching pairs, step to step: compares this step's pairs with the
// last step's and lists the pairs that began touching (entered) and the pairs
// that stopped (left). A pair is a key of two caller ids, smaller first, and is
// reported once when it begins and once when it ends.
//
// The sets are sorted vectors whose capacity is kept, so a steady stream of
// steps allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

using PairKey = uint64_t;

inline PairKey MakePairKey(uint32_t a, uint32_t b) {
  return a < b ? (PairKey(a) << 32) | b : (PairKey(b) << 32) | a;
}
inline uint32_t PairFirst(PairKey key) { return uint32_t(key >> 32); }
inline uint32_t PairSecond(PairKey key) { return uint32_t(key); }

class TriggerPairs {
 public:
  void Reserve(size_t pairs);

  // Takes this step's pairs (any order, duplicates allowed) as the current set
  // and fills Entered() and Left(), both sorted. `pairs` is handed back holding
  // the previous set's storage, for the caller to reuse.
  void Step(std::vector<PairKey>& pairs);

  // Drops every current pair that holds `id`, appending them to `removed`; used
  // when an id goes away between steps and its pairs are settled at once.
  void RemoveId(uint32_t id, std::vector<PairKey>& removed);
  bool Contains(PairKey key) const;
  void Clear();

  const std::vector<PairKey>& Current() const { return current_; }
  const std::vector<PairKey>& Entered() const { return entered_; }
  const std::vector<PairKey>& Left() const { return left_; }

 private:
  std::vector<PairKey> current_;
  std::vector<PairKey> entered_;
  std::vector<PairKey> left_;
};

}  // namespace engine
