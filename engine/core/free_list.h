// Tables whose freed entries are reused: beside the table, a list of the
// indices freed, taken back last first.
#pragma once

#include <vector>

namespace engine {

// The index of an entry to fill: the last one freed, else a new one appended
// to `table`, after which `grown()` runs (so that lists sized by the table can
// follow it).
template <class Index, class Table, class Grown>
Index TakeEntry(Table& table, std::vector<Index>& freed, Grown&& grown) {
  if (!freed.empty()) {
    const Index index = freed.back();
    freed.pop_back();
    return index;
  }
  table.emplace_back();
  grown();
  return Index(table.size() - 1);
}

}  // namespace engine
