// Broadphase of the trigger volumes: finds the pairs of boxes that overlap,
// with work that grows with the moving boxes, not with the size of the level.
//
// Every proxy is bucketed into a uniform grid on the x-z plane (a spatial hash
// of cells) and re-bucketed only when Update() moves it to other cells; boxes
// wider than kMaxCells cells sit in a short list of their own instead. The kind
// says who asks: each pair search visits only the cells of the dynamic proxies,
// so static-static pairs are never reported and a level of still volumes costs
// nothing to search. Changing the kind is cheap (no re-bucketing), so a caller
// may mark a proxy dynamic for just the steps in which it moves.
//
// The cells hash into a table of buckets, made larger at a loading point when
// the cells in use outgrow it (so that a bucket holds a few cells however long
// the level); a proxy's place in each of its
// cells is an entry of one shared pool, linked into the cell's bucket and into
// the proxy's own chain, so leaving any cell costs O(1) however crowded it is.
// No heap allocation in steady state: FindPairs() reuses the caller's vector,
// and freed entries are reused (the pool only grows past its largest size so
// far, and keeps its capacity through Clear()); the lists of proxies (free ids,
// dynamic, oversized) have room for every proxy the table has room for, and
// KeepHeadroom() gives the table and the pool room to double in play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/aabb.h"

namespace engine {

enum class ProxyKind : uint8_t { Static, Dynamic };

using ProxyId = uint32_t;
inline constexpr ProxyId kNullProxy = std::numeric_limits<ProxyId>::max();

// An overlapping pair, a < b.
struct ProxyPair {
  ProxyId a;
  ProxyId b;
  bool operator==(const ProxyPair&) const = default;
  auto operator<=>(const ProxyPair&) const = default;
};

class Broadphase {
 public:
  static constexpr int kMaxCells = 64;  // wider boxes go to the oversized list

  explicit Broadphase(float cellSize = 4.0f);

  // Adds a box and returns its id; Remove() undoes it. Ids of removed proxies
  // are reused by later inserts. `user` is carried along for the caller.
  ProxyId Insert(const Aabb& box, ProxyKind kind, uint32_t user = 0);
  void Remove(ProxyId id);
  // New bounds; the proxy is re-bucketed only if its cells change.
  void Update(ProxyId id, const Aabb& box);
  void SetKind(ProxyId id, ProxyKind kind);
  // Removes every proxy; ids start again from 0.
  void Clear();
  // Room for `count` proxies, made now rather than in the step that inserts them.
  void Reserve(size_t count);
  // A loading point: room for twice the proxies and cell entries in use, and
  // buckets for twice the cell entries.
  void KeepHeadroom();

  // Every overlapping pair with at least one dynamic side, sorted, each once.
  // `out` is cleared first; its capacity is reused.
  void FindPairs(std::vector<ProxyPair>& out);
  // The same pairs in the order they are met, for a caller that sorts them by
  // keys of its own anyway.
  void CollectPairs(std::vector<ProxyPair>& out);
  // Appends every proxy (of either kind) whose box overlaps `box`.
  void Query(const Aabb& box, std::vector<ProxyId>& out);

  bool IsValid(ProxyId id) const { return id < proxies_.size() && proxies_[id].live; }
  const Aabb& Bounds(ProxyId id) const { return reach_[id].box; }
  ProxyKind Kind(ProxyId id) const { return reach_[id].kind; }
  uint32_t User(ProxyId id) const { return proxies_[id].user; }
  size_t ProxyCount() const { return liveCount_; }
  size_t DynamicCount() const { return dynamics_.size(); }
  float CellSize() const { return cellSize_; }
  size_t BucketCount() const { return buckets_.size(); }

 private:
  struct CellRange {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty by default
    bool operator==(const CellRange&) const = default;
    int64_t Count() const { return int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1); }
    // The cell's number within the range, row by row.
    int32_t Ordinal(int32_t x, int32_t z) const { return (x - x0) * (z1 - z0 + 1) + (z - z0); }
  };
  // What a pair search reads of each proxy it meets, apart from the rest, so
  // that a search over a long level fits in fewer cache lines.
  struct Reach {
    Aabb box;
    uint32_t stamp = 0;          // last query that met it, to report it once
    ProxyKind kind = ProxyKind::Static;
  };
  struct Proxy {
    CellRange cells;             // empty when oversized
    uint32_t user = 0;
    int32_t dynamicIndex = -1;   // place in dynamics_
    int32_t oversizedIndex = -1; // place in oversized_
    int32_t firstEntry = -1;     // its chain of cell entries
    bool live = false;
    bool oversized = false;
  };
  // A proxy in one cell, linked in the cell's bucket (what a search follows)...
  struct Entry {
    ProxyId proxy = kNullProxy;
    int32_t next = -1;
  };
  // ... and, kept apart, the links back and to the proxy's next entry.
  struct EntryLinks {
    int32_t prev = -1;
    int32_t ownerNext = -1;
    uint32_t bucket = 0;
  };
  static constexpr uint32_t kFewestBuckets = 4096;  // a power of two

  CellRange CellsOf(const Aabb& box) const;
  uint32_t BucketOf(int32_t x, int32_t z) const;
  void Rehash(size_t buckets);  // a table of `buckets` (a power of two), every proxy bucketed again
  void Bucket(ProxyId id);    // into the grid or the oversized list
  void Unbucket(ProxyId id);  // undoes Bucket
  void FitListsToProxies();  // room in each list of ids for the whole table
  void FitListsToEntries();
  static void AddToList(std::vector<ProxyId>& list, int32_t& index, ProxyId id);
  void RemoveFromList(std::vector<ProxyId>& list, int32_t Proxy::*index, ProxyId id);
  // Calls visit(id) once for every proxy whose box overlaps `box`.
  template <class Visit>
  void VisitOverlaps(const Aabb& box, Visit&& visit);

  float cellSize_;
  float inverseCell_;
  std::vector<Proxy> proxies_;
  std::vector<Reach> reach_;  // by proxy id, as long as proxies_
  std::vector<ProxyId> freeIds_;
  std::vector<ProxyId> dynamics_;
  std::vector<ProxyId> oversized_;
  std::vector<Entry> entries_;
  std::vector<EntryLinks> entryLinks_;  // by entry, as long as entries_
  std::vector<int32_t> freeEntries_;    // free entries, a stack with room for all of them
  std::vector<int32_t> buckets_;        // first entry of each bucket, -1 empty
  uint32_t bucketMask_ = kFewestBuckets - 1;
  size_t liveCount_ = 0;
  uint32_t stamp_ = 0;
};

}  // namespace engine
