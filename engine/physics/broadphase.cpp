#include "engine/physics/broadphase.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Cell coordinates stay well inside int32 whatever the box (huge, infinite or NaN).
int32_t CellCoordinate(float v) {
  constexpr float kLimit = float(1 << 24);
  if (!(v > -kLimit)) v = -kLimit;
  if (!(v < kLimit)) v = kLimit;
  return int32_t(std::floor(v));
}

}  // namespace

Broadphase::Broadphase(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f), inverseCell_(1.0f / cellSize_) {}

// [SECTION] Proxies

ProxyId Broadphase::Insert(const Aabb& box, ProxyKind kind, uint32_t user) {
  ProxyId id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = ProxyId(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[id];
  p = Proxy{};
  p.box = box;
  p.user = user;
  p.kind = kind;
  p.live = true;
  ++liveCount_;
  Bucket(id);
  if (kind == ProxyKind::Dynamic) AddToList(dynamics_, p.dynamicIndex, id);
  return id;
}

void Broadphase::Remove(ProxyId id) {
  assert(IsValid(id));
  Unbucket(id);
  if (proxies_[id].kind == ProxyKind::Dynamic) RemoveFromList(dynamics_, &Proxy::dynamicIndex, id);
  proxies_[id].live = false;
  --liveCount_;
  freeIds_.push_back(id);
}

void Broadphase::Update(ProxyId id, const Aabb& box) {
  assert(IsValid(id));
  Proxy& p = proxies_[id];
  if (!p.oversized && CellsOf(box) == p.cells) {
    p.box = box;  // same cells: nothing to re-bucket
    return;
  }
  Unbucket(id);
  p.box = box;
  Bucket(id);
}

void Broadphase::SetKind(ProxyId id, ProxyKind kind) {
  assert(IsValid(id));
  Proxy& p = proxies_[id];
  if (p.kind == kind) return;
  p.kind = kind;
  if (kind == ProxyKind::Dynamic) {
    AddToList(dynamics_, p.dynamicIndex, id);
  } else {
    RemoveFromList(dynamics_, &Proxy::dynamicIndex, id);
  }
}

void Broadphase::Clear() {
  proxies_.clear();
  freeIds_.clear();
  dynamics_.clear();
  oversized_.clear();
  cells_.clear();
  liveCount_ = 0;
}

// [SECTION] Grid

Broadphase::CellRange Broadphase::CellsOf(const Aabb& box) const {
  return {CellCoordinate(box.min.x * inverseCell_), CellCoordinate(box.min.z * inverseCell_),
          CellCoordinate(box.max.x * inverseCell_), CellCoordinate(box.max.z * inverseCell_)};
}

uint64_t Broadphase::CellKey(int32_t x, int32_t z) {
  return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z));
}

void Broadphase::Bucket(ProxyId id) {
  Proxy& p = proxies_[id];
  CellRange cells = CellsOf(p.box);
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
      std::vector<ProxyId>& cell = cells_[CellKey(x, z)];
      const int32_t ordinal = cells.Ordinal(x, z);
      if (ordinal < kInlineCells) p.cellIndex[size_t(ordinal)] = int32_t(cell.size());
      cell.push_back(id);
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
  for (int32_t x = p.cells.x0; x <= p.cells.x1; ++x) {
    for (int32_t z = p.cells.z0; z <= p.cells.z1; ++z) {
      std::vector<ProxyId>& cell = cells_[CellKey(x, z)];
      const int32_t ordinal = p.cells.Ordinal(x, z);
      size_t at;
      if (ordinal < kInlineCells) {
        at = size_t(p.cellIndex[size_t(ordinal)]);
      } else {
        at = size_t(std::find(cell.begin(), cell.end(), id) - cell.begin());
      }
      assert(at < cell.size() && cell[at] == id);
      // Swap-and-pop; the proxy moved into the hole learns its new place.
      const ProxyId last = cell.back();
      cell[at] = last;
      cell.pop_back();
      if (last != id) {
        Proxy& moved = proxies_[last];
        const int32_t movedOrdinal = moved.cells.Ordinal(x, z);
        if (movedOrdinal < kInlineCells) moved.cellIndex[size_t(movedOrdinal)] = int32_t(at);
      }
    }
  }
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
  ProxyId last = list.back();
  list[size_t(at)] = last;
  proxies_[last].*index = at;
  list.pop_back();
  proxies_[id].*index = -1;
}

// [SECTION] Queries

template <class Visit>
void Broadphase::VisitOverlaps(const Aabb& box, Visit&& visit) {
  CellRange range = CellsOf(box);
  if (range.Count() > int64_t(liveCount_)) {
    // A box wider than the level: testing every proxy is cheaper than its cells.
    for (ProxyId id = 0; id < proxies_.size(); ++id) {
      const Proxy& p = proxies_[id];
      if (p.live && p.box.Overlaps(box)) visit(id);
    }
    return;
  }
  if (++stamp_ == 0) {  // wrapped: forget every old mark
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      auto found = cells_.find(CellKey(x, z));
      if (found == cells_.end()) continue;
      for (ProxyId id : found->second) {
        Proxy& p = proxies_[id];
        if (p.stamp == stamp_) continue;  // already met in another cell
        p.stamp = stamp_;
        if (p.box.Overlaps(box)) visit(id);
      }
    }
  }
  for (ProxyId id : oversized_) {
    if (proxies_[id].box.Overlaps(box)) visit(id);
  }
}

void Broadphase::FindPairs(std::vector<ProxyPair>& out) {
  out.clear();
  for (ProxyId d : dynamics_) {
    const Aabb box = proxies_[d].box;
    VisitOverlaps(box, [&](ProxyId o) {
      // A dynamic-dynamic pair is met from both sides; keep it from the smaller id.
      if (o == d || (proxies_[o].kind == ProxyKind::Dynamic && o < d)) return;
      out.push_back({std::min(d, o), std::max(d, o)});
    });
  }
  std::sort(out.begin(), out.end());
}

void Broadphase::Query(const Aabb& box, std::vector<ProxyId>& out) {
  VisitOverlaps(box, [&](ProxyId id) { out.push_back(id); });
}

}  // namespace engine
