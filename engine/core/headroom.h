// Room for lists to grow in play without reallocating. A loading point (a level
// just built) gives each store of the run room for twice what it holds
// (the pieces just placed still make more in their first frame: coin fans);
// lists whose length is bounded by a store's (its free list, its scratch) take
// room for that whole bound whenever the store grows, so only the stores
// themselves ever ask for more.
#pragma once

#include <cstddef>

namespace engine {

// Room for `list` to grow to twice its length, and by at least `fewest`.
template <class List>
void KeepHeadroom(List& list, std::size_t fewest = 16) {
  const std::size_t wanted = 2 * list.size() + fewest;
  if (list.capacity() < wanted) list.reserve(wanted);
}

// Room for `count` entries in `list`.
template <class List>
void KeepRoomFor(List& list, std::size_t count) {
  if (list.capacity() < count) list.reserve(count);
}

}  // namespace engine
