// The authorable record types: data assets loaded by resource path (level
// descriptions, settings) and the records nested in them or in component
// fields. Each type is registered once, at start-up, with its reader function:
//   DataAssetRegistry::Register<SegmentInfo>("SegmentInfo", [](FieldReader& r, SegmentInfo& s) {
//     r.Field("position", s.position).Field("prefab", s.prefab);
//   });
// Registering a type again replaces its reader.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/resource/field_reader.h"

namespace engine {

struct RecordType {
  std::string name;
  std::function<std::shared_ptr<void>()> make;       // a default-made value
  std::function<void(FieldReader&, void*)> read;     // its fields
};

class DataAssetRegistry {
 public:
  template <class T, class F>
  static void Register(std::string name, F fields) {
    RecordType type;
    type.name = std::move(name);
    type.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    type.read = [fields = std::move(fields)](FieldReader& r, void* value) { fields(r, *static_cast<T*>(value)); };
    Add(typeid(T), std::move(type));
  }
  // The registered type, or nullptr.
  static const RecordType* Find(std::type_index type);
  template <class T>
  static const RecordType* Find() {
    return Find(typeid(T));
  }

 private:
  static void Add(std::type_index type, RecordType record);
};

}  // namespace engine
