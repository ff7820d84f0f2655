/*
 * Works out which pairs began and which stopped touching by comparing the stored pairs of the
 * changed ids with the pairs handed in. Each stored pair is one node in two doubly linked lists,
 * one per id, entered through heads_; Find and PairsOf walk one list, while Link and Unlink edit
 * both. Step unlinks the ended pairs before it links the new ones, so their nodes are already on
 * the free list when new ones are taken.
 */
#include "engine/physics/trigger_pairs.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/free_list.h"
#include "engine/core/headroom.h"

namespace engine {

void TriggerPairs::Reserve(size_t pairs) {
  KeepRoomFor(nodes_, pairs);
  FitListsToNodes();
}

void TriggerPairs::KeepHeadroom() {
  engine::KeepHeadroom(nodes_);
  FitListsToNodes();
}

// Each holds at most the pairs there are (the last step's of the changed ids,
// the new ones, the ended ones, the free nodes).
void TriggerPairs::FitListsToNodes() {
  const size_t room = nodes_.capacity();
  KeepRoomFor(freeNodes_, room);
  KeepRoomFor(before_, room);
  KeepRoomFor(entered_, room);
  KeepRoomFor(left_, room);
}

void TriggerPairs::Step(std::span<const uint32_t> changed, std::vector<PairKey>& touching) {
  before_.clear();
  for (uint32_t id : changed) PairsOf(id, before_);
  // A pair whose two ids both changed is collected twice, once from each id's list, so repeats
  // must go. The set differences below also need both ranges sorted.
  std::sort(before_.begin(), before_.end());
  before_.erase(std::unique(before_.begin(), before_.end()), before_.end());
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

  entered_.clear();
  left_.clear();
  // With (1,2) and (1,3) stored and (1,3) and (1,4) handed in, (1,4) has entered, (1,2) has left
  // and (1,3) appears in neither.
  std::set_difference(touching.begin(), touching.end(), before_.begin(), before_.end(),
                      std::back_inserter(entered_));
  std::set_difference(before_.begin(), before_.end(), touching.begin(), touching.end(),
                      std::back_inserter(left_));
  for (PairKey key : left_) Unlink(Find(key));
  // A pair of two unchanged ids handed in anyway is already known: not new.
  std::erase_if(entered_, [this](PairKey key) { return Find(key) != kNil; });
  for (PairKey key : entered_) Link(key);
}

void TriggerPairs::RemoveId(uint32_t id, std::vector<PairKey>& removed) {
  for (uint32_t n = Head(id); n != kNil;) {
    // Read before Unlink, which resets the node and with it the links.
    uint32_t next = nodes_[n].next[SideOf(nodes_[n], id)];
    removed.push_back(nodes_[n].key);
    Unlink(n);
    n = next;
  }
}

bool TriggerPairs::Contains(PairKey key) const { return Find(key) != kNil; }

void TriggerPairs::PairsOf(uint32_t id, std::vector<PairKey>& out) const {
  for (uint32_t n = Head(id); n != kNil; n = nodes_[n].next[SideOf(nodes_[n], id)]) out.push_back(nodes_[n].key);
}

void TriggerPairs::Clear() {
  nodes_.clear();
  freeNodes_.clear();
  heads_.clear();
  count_ = 0;
  entered_.clear();
  left_.clear();
}

uint32_t TriggerPairs::Find(PairKey key) const {
  uint32_t id = PairFirst(key);
  for (uint32_t n = Head(id); n != kNil; n = nodes_[n].next[SideOf(nodes_[n], id)]) {
    if (nodes_[n].key == key) return n;
  }
  return kNil;
}

void TriggerPairs::Link(PairKey key) {
  assert(PairFirst(key) != PairSecond(key));
  const uint32_t n = TakeEntry(nodes_, freeNodes_, [this] { FitListsToNodes(); });
  nodes_[n] = Node{key};
  const uint32_t ids[2] = {PairFirst(key), PairSecond(key)};
  for (int side = 0; side < 2; ++side) {
    uint32_t id = ids[side];
    // Ids index heads_ directly, so its size follows the largest id linked, not the number of
    // pairs.
    if (id >= heads_.size()) heads_.resize(size_t(id) + 1, kNil);
    uint32_t head = heads_[id];
    nodes_[n].next[side] = head;
    // The neighbour may hold this id on its other side: in the list of id 5, pair (5,9) is linked
    // through side 0 and pair (2,5) through side 1.
    if (head != kNil) nodes_[head].prev[SideOf(nodes_[head], id)] = n;
    heads_[id] = n;
  }
  ++count_;
}

void TriggerPairs::Unlink(uint32_t n) {
  assert(n != kNil);
  const uint32_t ids[2] = {PairFirst(nodes_[n].key), PairSecond(nodes_[n].key)};
  for (int side = 0; side < 2; ++side) {
    uint32_t id = ids[side];
    uint32_t prev = nodes_[n].prev[side], next = nodes_[n].next[side];
    if (prev != kNil) {
      nodes_[prev].next[SideOf(nodes_[prev], id)] = next;
    } else {
      heads_[id] = next;
    }
    if (next != kNil) nodes_[next].prev[SideOf(nodes_[next], id)] = prev;
  }
  nodes_[n] = Node{};
  freeNodes_.push_back(n);
  --count_;
}

}  // namespace engine
