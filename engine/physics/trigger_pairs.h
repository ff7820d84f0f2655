// The set of touching pairs, kept step to step, with the pairs that began
// (entered) and stopped (left) touching at the last step. A pair is a key of two
// caller ids, smaller first, and is reported once when it begins and once when
// it ends.
//
// Updates are incremental: a step names the ids that changed (moved, reshaped,
// disabled) and hands in every touching pair that has a changed side; pairs of
// two unchanged ids keep their state without being looked at. Each id's pairs
// are an intrusive list through a pool of nodes, so once the pool has grown to
// the largest set seen, steps allocate nothing: the free list and the scratch
// vectors have room for every node the pool has room for, and KeepHeadroom()
// gives the pool room to double in play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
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

  // `changed`: the ids whose pairs may differ from the last step (repeats
  // allowed). `touching`: every pair touching now that holds a changed id (any
  // order, repeats allowed; it is sorted in place). Fills Entered() and Left(),
  // both sorted.
  void Step(std::span<const uint32_t> changed, std::vector<PairKey>& touching);

  // Drops every pair that holds `id` without reporting it, appending them to
  // `removed`; used when an id goes away between steps.
  void RemoveId(uint32_t id, std::vector<PairKey>& removed);
  bool Contains(PairKey key) const;
  size_t Count() const { return count_; }
  // Appends the pairs that hold `id`.
  void PairsOf(uint32_t id, std::vector<PairKey>& out) const;
  void Clear();
  // Room for ids below `ids`, made now rather than when a pair first names them.
  void ReserveIds(size_t ids) { heads_.reserve(ids); }
  // A loading point: room for twice the most pairs touching at once so far.
  void KeepHeadroom();
  // Pairs the pool holds without growing.
  size_t Room() const { return nodes_.capacity(); }

  const std::vector<PairKey>& Entered() const { return entered_; }
  // Takes back the pairs of Entered() that `refuse` names, as if they had not begun.
  template <class Refuse>
  void RefuseEntered(Refuse refuse) {
    std::erase_if(entered_, [&](PairKey key) {
      if (!refuse(key)) return false;
      Unlink(Find(key));
      return true;
    });
  }
  const std::vector<PairKey>& Left() const { return left_; }

 private:
  static constexpr uint32_t kNil = std::numeric_limits<uint32_t>::max();
  // A pair, linked into the lists of both its ids: side 0 is the first id's list.
  struct Node {
    PairKey key = 0;
    uint32_t next[2] = {kNil, kNil};
    uint32_t prev[2] = {kNil, kNil};
  };
  static int SideOf(const Node& n, uint32_t id) { return PairFirst(n.key) == id ? 0 : 1; }
  uint32_t Head(uint32_t id) const { return id < heads_.size() ? heads_[id] : kNil; }
  uint32_t Find(PairKey key) const;
  void Link(PairKey key);
  void Unlink(uint32_t node);
  void FitListsToNodes();  // room in the free list and the scratch for every node

  std::vector<Node> nodes_;
  std::vector<uint32_t> freeNodes_;
  std::vector<uint32_t> heads_;  // first node of each id's list
  size_t count_ = 0;
  std::vector<PairKey> before_;  // scratch: last step's pairs of the changed ids
  std::vector<PairKey> entered_;
  std::vector<PairKey> left_;
};

}  // namespace engine
