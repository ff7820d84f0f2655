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
  Attach(id);
  return id;
}

void Broadphase::Remove(ProxyId id) {
  assert(IsValid(id));
  Detach(id);
  proxies_[id].live = false;
  --liveCount_;
  freeIds_.push_back(id);
}

void Broadphase::Update(ProxyId id, const Aabb& box) {
  assert(IsValid(id));
  Proxy& p = proxies_[id];
  if (p.kind == ProxyKind::Static && !p.oversized && CellsOf(box) == p.cells) {
    p.box = box;  // same cells: nothing to re-bucket
    return;
  }
  Detach(id);
  p.box = box;
  Attach(id);
}

void Broadphase::SetKind(ProxyId id, ProxyKind kind) {
  assert(IsValid(id));
  if (proxies_[id].kind == kind) return;
  Detach(id);
  proxies_[id].kind = kind;
  Attach(id);
}

void Broadphase::Clear() {
  proxies_.clear();
  freeIds_.clear();
  dynamics_.clear();
  oversized_.clear();
  cells_.clear();
  liveCount_ = 0;
  staticCount_ = 0;
}

// [SECTION] Grid

Broadphase::CellRange Broadphase::CellsOf(const Aabb& box) const {
  return {CellCoordinate(box.min.x * inverseCell_), CellCoordinate(box.min.z * inverseCell_),
          CellCoordinate(box.max.x * inverseCell_), CellCoordinate(box.max.z * inverseCell_)};
}

uint64_t Broadphase::CellKey(int32_t x, int32_t z) {
  return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z));
}

void Broadphase::Attach(ProxyId id) {
  Proxy& p = proxies_[id];
  if (p.kind == ProxyKind::Dynamic) {
    p.listIndex = int32_t(dynamics_.size());
    dynamics_.push_back(id);
    return;
  }
  ++staticCount_;
  CellRange cells = CellsOf(p.box);
  if (cells.Count() > kMaxStaticCells) {
    p.oversized = true;
    p.listIndex = int32_t(oversized_.size());
    oversized_.push_back(id);
    return;
  }
  p.oversized = false;
  p.cells = cells;
  for (int32_t x = cells.x0; x <= cells.x1; ++x) {
    for (int32_t z = cells.z0; z <= cells.z1; ++z) cells_[CellKey(x, z)].push_back(id);
  }
}

void Broadphase::Detach(ProxyId id) {
  Proxy& p = proxies_[id];
  if (p.kind == ProxyKind::Dynamic) {
    RemoveFromList(dynamics_, id);
    return;
  }
  --staticCount_;
  if (p.oversized) {
    RemoveFromList(oversized_, id);
    p.oversized = false;
    return;
  }
  for (int32_t x = p.cells.x0; x <= p.cells.x1; ++x) {
    for (int32_t z = p.cells.z0; z <= p.cells.z1; ++z) {
      std::vector<ProxyId>& cell = cells_[CellKey(x, z)];
      auto it = std::find(cell.begin(), cell.end(), id);
      assert(it != cell.end());
      *it = cell.back();
      cell.pop_back();
    }
  }
  p.cells = CellRange{};
}

// Swap-and-pop from a list whose members remember their place.
void Broadphase::RemoveFromList(std::vector<ProxyId>& list, ProxyId id) {
  int32_t index = proxies_[id].listIndex;
  assert(index >= 0 && size_t(index) < list.size() && list[size_t(index)] == id);
  ProxyId last = list.back();
  list[size_t(index)] = last;
  proxies_[last].listIndex = index;
  list.pop_back();
  proxies_[id].listIndex = -1;
}

// [SECTION] Queries

template <class Visit>
void Broadphase::VisitStatics(const Aabb& box, Visit&& visit) {
  if (++stamp_ == 0) {  // wrapped: forget every old mark
    for (Proxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
  CellRange range = CellsOf(box);
  if (range.Count() > int64_t(staticCount_)) {
    // A box wider than the level: testing every static is cheaper than its cells.
    for (ProxyId id = 0; id < proxies_.size(); ++id) {
      const Proxy& p = proxies_[id];
      if (p.live && p.kind == ProxyKind::Static && p.box.Overlaps(box)) visit(id);
    }
    return;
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
  for (size_t i = 0; i < dynamics_.size(); ++i) {
    ProxyId d = dynamics_[i];
    const Aabb box = proxies_[d].box;
    VisitStatics(box, [&](ProxyId s) { out.push_back({std::min(d, s), std::max(d, s)}); });
    for (size_t j = i + 1; j < dynamics_.size(); ++j) {
      ProxyId e = dynamics_[j];
      if (proxies_[e].box.Overlaps(box)) out.push_back({std::min(d, e), std::max(d, e)});
    }
  }
  std::sort(out.begin(), out.end());
}

void Broadphase::Query(const Aabb& box, std::vector<ProxyId>& out) {
  VisitStatics(box, [&](ProxyId s) { out.push_back(s); });
  for (ProxyId d : dynamics_) {
    if (proxies_[d].box.Overlaps(box)) out.push_back(d);
  }
}

}  // namespace engine
