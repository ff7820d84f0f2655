/*
 * Keeps boxes in a hashed x-z grid and finds those that overlap. Insert() and Update() hand the
 * box to Bucket(), which links one entry per covered cell or lists the proxy as oversized;
 * Unbucket() follows those stored links back, not the box. Searches pass through VisitOverlaps(),
 * which uses the stamps in reach_ to skip repeats. proxies_ and reach_ run side by side by id, as
 * do entries_ and entryLinks_ by entry index, so each pair must grow and be cleared together.
 */
#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/free_list.h"
#include "engine/core/headroom.h"

namespace engine {

namespace {

// Cell coordinates stay well inside int32 whatever the box (huge, infinite or NaN).
int32_t CellCoordinate(float v) {
  constexpr float kLimit = float(1 << 24);
  // Comparisons with NaN are false, so the negated test sends NaN to -kLimit. Clamping comes
  // before the cast, which is undefined for a float outside int32_t.
  if (!(v > -kLimit)) v = -kLimit;
  if (!(v < kLimit)) v = kLimit;
  return int32_t(std::floor(v));
}

}  // namespace

// A zero, negative or NaN cell size falls back to 4.
Broadphase::Broadphase(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f), inverseCell_(1.0f / cellSize_), buckets_(kFewestBuckets, -1) {}

// [SECTION] Proxies

ProxyId Broadphase::Insert(const Aabb& box, ProxyKind kind, uint32_t user) {
  const ProxyId id = TakeEntry(proxies_, freeIds_, [this] { FitListsToProxies(); });
  if (reach_.size() < proxies_.size()) reach_.resize(proxies_.size());  // room made with the table's
  Proxy& p = proxies_[id];
  p = Proxy{};
  p.user = user;
  p.live = true;
  // Must be filled before Bucket(), which reads the box from here. Stamp 0 never matches a grid
  // search, whose stamp is at least 1.
  reach_[id] = Reach{box, 0, kind};
  ++liveCount_;
  Bucket(id);
  if (kind == ProxyKind::Dynamic) AddToList(dynamics_, p.dynamicIndex, id);
  return id;
}

void Broadphase::Remove(ProxyId id) {
  assert(IsValid(id));
  // The grid and the lists must let go of the id before it is freed, since Insert() resets the
  // proxy and would lose its links.
  Unbucket(id);
  if (reach_[id].kind == ProxyKind::Dynamic) RemoveFromList(dynamics_, &Proxy::dynamicIndex, id);
  proxies_[id].live = false;
  --liveCount_;
  freeIds_.push_back(id);
}

void Broadphase::Update(ProxyId id, const Aabb& box) {
  assert(IsValid(id));
  const Proxy& p = proxies_[id];
  // With cells of 4, a box going from x 0.5..1.5 to 1..2 stays in cell 0. An oversized proxy
  // stores an empty range, so there is nothing to compare and it is listed anew.
  if (!p.oversized && CellsOf(box) == p.cells) {
    reach_[id].box = box;  // same cells: nothing to re-bucket
    return;
  }
  Unbucket(id);
  reach_[id].box = box;
  Bucket(id);
}

void Broadphase::SetKind(ProxyId id, ProxyKind kind) {
  assert(IsValid(id));
  // Without this return, a proxy already dynamic would be listed twice and its first place
  // forgotten.
  if (reach_[id].kind == kind) return;
  reach_[id].kind = kind;
  if (kind == ProxyKind::Dynamic) {
    AddToList(dynamics_, proxies_[id].dynamicIndex, id);
  } else {
    RemoveFromList(dynamics_, &Proxy::dynamicIndex, id);
  }
}

void Broadphase::Reserve(size_t count) {
  KeepRoomFor(proxies_, count);
  FitListsToProxies();
}

void Broadphase::KeepHeadroom() {
  engine::KeepHeadroom(proxies_);
  FitListsToProxies();
  engine::KeepHeadroom(entries_);
  FitListsToEntries();
  // Doubling keeps the count a power of two, as the mask in BucketOf() needs. With 5000 entries,
  // 4096 buckets become 16384, the first doubling not below 10000.
  size_t buckets = buckets_.size();
  while (buckets < 2 * entries_.size()) buckets *= 2;
  if (buckets != buckets_.size()) Rehash(buckets);
}

// A free id, a dynamic or an oversized proxy is listed once: none of these
// lists outgrows the table.
void Broadphase::FitListsToProxies() {
  const size_t room = proxies_.capacity();
  KeepRoomFor(reach_, room);
  KeepRoomFor(freeIds_, room);
  KeepRoomFor(dynamics_, room);
  KeepRoomFor(oversized_, room);
}

// The entries' links and free list grow with the entries.
void Broadphase::FitListsToEntries() {
  KeepRoomFor(entryLinks_, entries_.capacity());
  KeepRoomFor(freeEntries_, entries_.capacity());
}

void Broadphase::Clear() {
  proxies_.clear();
  reach_.clear();
  freeIds_.clear();
  dynamics_.clear();
  oversized_.clear();
  entries_.clear();
  entryLinks_.clear();
  freeEntries_.clear();
  // The table keeps its size, so bucketMask_ still fits it.
  std::fill(buckets_.begin(), buckets_.end(), -1);
  liveCount_ = 0;
}

// [SECTION] Grid

Broadphase::CellRange Broadphase::CellsOf(const Aabb& box) const {
  // Height is left out here; the full box test in VisitOverlaps() settles it. Both ends count: x
  // from 3 to 8 with cells of 4 covers cells 0 to 2.
  return {CellCoordinate(box.min.x * inverseCell_), CellCoordinate(box.min.z * inverseCell_),
          CellCoordinate(box.max.x * inverseCell_), CellCoordinate(box.max.z * inverseCell_)};
}

uint32_t Broadphase::BucketOf(int32_t x, int32_t z) const {
  return (uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u) & bucketMask_;
}

void Broadphase::Rehash(size_t buckets) {
  buckets_.assign(buckets, -1);
  bucketMask_ = uint32_t(buckets - 1);
  entries_.clear();  // its capacity stays: the same entries come back
  entryLinks_.clear();
  freeEntries_.clear();
  for (ProxyId id = 0; id < proxies_.size(); ++id) {
    Proxy& p = proxies_[id];
    // Oversized proxies hold no entries and are still listed; Bucket() would list them a second
    // time.
    if (!p.live || p.oversized) continue;
    // The old chain points into the pool just emptied, and Bucket() would link new entries in
    // front of it.
    p.firstEntry = -1;
    Bucket(id);
  }
}

void Broadphase::Bucket(ProxyId id) {
  Proxy& p = proxies_[id];
  CellRange cells = CellsOf(reach_[id].box);
  // A range of 8 by 8 cells is 64 and still goes into the grid; 9 by 8 is 72 and is listed
  // instead.
  if (cells.Count() > kMaxCells) {
    p.oversized = true;
    p.cells = CellRange{};
    AddToList(oversized_, p.oversizedIndex, id);
    return;
  }
  p.oversized = false;
  p.cells = cells;
  for (int32_t x = cells.x0; x <= cells.x1; ++x) {
    for (int32_t z = cells.z0; z <= cells.z1; ++z) {
      int32_t e;
      if (!freeEntries_.empty()) {
        e = freeEntries_.back();
        freeEntries_.pop_back();
      } else {
        e = int32_t(entries_.size());
        entries_.emplace_back();
        FitListsToEntries();
        entryLinks_.emplace_back();
      }
      // Taken only after the pools have grown, since growth may move their storage.
      Entry& entry = entries_[size_t(e)];
      EntryLinks& links = entryLinks_[size_t(e)];
      const uint32_t bucket = BucketOf(x, z);
      entry.proxy = id;
      links.bucket = bucket;
      links.prev = -1;
      // The entry becomes the head of both its bucket and the proxy's chain. Only the bucket list
      // needs back links, because a chain is dropped whole.
      entry.next = buckets_[bucket];
      if (entry.next >= 0) entryLinks_[size_t(entry.next)].prev = e;
      buckets_[bucket] = e;
      links.ownerNext = p.firstEntry;
      p.firstEntry = e;
    }
  }
}

void Broadphase::Unbucket(ProxyId id) {
  Proxy& p = proxies_[id];
  if (p.oversized) {
    RemoveFromList(oversized_, &Proxy::oversizedIndex, id);
    p.oversized = false;
    return;
  }
  for (int32_t e = p.firstEntry; e >= 0;) {
    Entry& entry = entries_[size_t(e)];
    const EntryLinks& links = entryLinks_[size_t(e)];
    const int32_t ownerNext = links.ownerNext;
    // An entry with no predecessor heads its bucket, so the bucket itself must be moved on to the
    // next one.
    if (links.prev >= 0) {
      entries_[size_t(links.prev)].next = entry.next;
    } else {
      buckets_[links.bucket] = entry.next;
    }
    if (entry.next >= 0) entryLinks_[size_t(entry.next)].prev = links.prev;
    entry.proxy = kNullProxy;
    freeEntries_.push_back(e);
    e = ownerNext;
  }
  p.firstEntry = -1;
  p.cells = CellRange{};
}

void Broadphase::AddToList(std::vector<ProxyId>& list, int32_t& index, ProxyId id) {
  index = int32_t(list.size());
  list.push_back(id);
}

// Swap-and-pop from a list whose members remember their place.
void Broadphase::RemoveFromList(std::vector<ProxyId>& list, int32_t Proxy::*index, ProxyId id) {
  int32_t at = proxies_[id].*index;
  assert(at >= 0 && size_t(at) < list.size() && list[size_t(at)] == id);
  // The last id fills the gap: removing 7 from 7, 3, 9 leaves 9, 3.
  ProxyId last = list.back();
  list[size_t(at)] = last;
  proxies_[last].*index = at;
  list.pop_back();
  // Must come last: when id is itself the last member, the line above has just written its old
  // place back.
  proxies_[id].*index = -1;
}

// [SECTION] Queries

template <class Visit>
void Broadphase::VisitOverlaps(const Aabb& box, Visit&& visit) {
  CellRange range = CellsOf(box);
  // With 10 live proxies, a range of 4 by 4 cells takes this path and 3 by 3 does not. It meets
  // each id once, oversized ones included, so it needs no stamps.
  if (range.Count() > int64_t(liveCount_)) {
    // A box wider than the level: testing every proxy is cheaper than its cells.
    for (ProxyId id = 0; id < proxies_.size(); ++id) {
      if (proxies_[id].live && reach_[id].box.Overlaps(box)) visit(id);
    }
    return;
  }
  if (++stamp_ == 0) {  // wrapped: forget every old mark
    for (Reach& r : reach_) r.stamp = 0;
    stamp_ = 1;
  }
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      // A bucket holds every cell that hashes to it: the boxes tell them apart.
      for (int32_t e = buckets_[BucketOf(x, z)]; e >= 0; e = entries_[size_t(e)].next) {
        const ProxyId id = entries_[size_t(e)].proxy;
        Reach& r = reach_[id];
        if (r.stamp == stamp_) continue;  // already met in another cell
        // Marked before the box test, so a box that fails is not tested again in the next cell.
        r.stamp = stamp_;
        if (r.box.Overlaps(box)) visit(id);
      }
    }
  }
  // These have no cell entries, so the grid walk cannot have met them.
  for (ProxyId id : oversized_) {
    if (reach_[id].box.Overlaps(box)) visit(id);
  }
}

void Broadphase::FindPairs(std::vector<ProxyPair>& out) {
  CollectPairs(out);
  // Pairs compare by a, then b, so the result does not depend on bucket order.
  std::sort(out.begin(), out.end());
}

void Broadphase::CollectPairs(std::vector<ProxyPair>& out) {
  out.clear();
  for (ProxyId d : dynamics_) {
    const Aabb box = reach_[d].box;
    VisitOverlaps(box, [&](ProxyId o) {
      // A dynamic-dynamic pair is met from both sides; keep it from the smaller id.
      if (o == d || (reach_[o].kind == ProxyKind::Dynamic && o < d)) return;
      // A static partner may have the smaller id: dynamic 5 meeting static 2 gives (2, 5).
      out.push_back({std::min(d, o), std::max(d, o)});
    });
  }
}

void Broadphase::Query(const Aabb& box, std::vector<ProxyId>& out) {
  VisitOverlaps(box, [&](ProxyId id) { out.push_back(id); });
}

}  // namespace engine
