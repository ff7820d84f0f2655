/*
 * Keeps one heap-allocated record per C++ type in a map built on first use, so registration also
 * works during static initialization.
 */
#include "engine/resource/data_asset_registry.h"

#include <map>

namespace engine {

namespace {

// Entries are never removed, so pointers to them stay valid.
std::map<std::type_index, std::unique_ptr<RecordType>>& Types() {
  static std::map<std::type_index, std::unique_ptr<RecordType>> types;
  return types;
}

}  // namespace

const RecordType* DataAssetRegistry::Find(std::type_index type) {
  auto it = Types().find(type);
  return it == Types().end() ? nullptr : it->second.get();
}

void DataAssetRegistry::Add(std::type_index type, RecordType record) {
  auto& slot = Types()[type];
  // Assigning into the existing record keeps its address, so a pointer Find returned earlier sees
  // the new reader.
  if (slot) {
    *slot = std::move(record);
  } else {
    slot = std::make_unique<RecordType>(std::move(record));
  }
}

}  // namespace engine
