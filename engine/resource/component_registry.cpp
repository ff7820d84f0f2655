/*
 * Names and C++ types lead to the same ComponentType objects: byName owns them and byType points
 * into it. Add keeps the two maps in step, and both Find overloads only look up.
 * FindComponentByTypeName uses the entry's C++ type to pick a component from an object.
 */
#include "engine/resource/component_registry.h"

#include <map>
#include <memory>

namespace engine {

namespace {

// Entries are never removed, so templates may keep pointers to them.
struct Registry {
  // The transparent comparator lets Find search by string_view without building a string.
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::map<std::type_index, ComponentType*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComponentRegistry::Add(ComponentType type) {
  Registry& r = TheRegistry();
  auto& slot = r.byName[type.name];
  if (slot) {
    // The entry is overwritten in place, so pointers handed out earlier see the new type. Its old
    // C++ type is unlisted first, as the new one may differ.
    r.byType.erase(slot->type);
    *slot = std::move(type);
  } else {
    slot = std::make_unique<ComponentType>(std::move(type));
  }
  r.byType[slot->type] = slot.get();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  const Registry& r = TheRegistry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  const Registry& r = TheRegistry();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName, std::string& error) {
  if (typeName == "Transform") return object.transform();
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (type == nullptr) {
    error = "unknown component type '" + std::string(typeName) + "'";
    return nullptr;
  }
  // The match is on the exact dynamic type, so a component of a derived class is passed over; the
  // first match in the object's order wins.
  for (const auto& c : object.components()) {
    const Component& component = *c;
    if (std::type_index(typeid(component)) == type->type) return c.get();
  }
  error = "'" + object.name() + "' has no " + std::string(typeName);
  return nullptr;
}

}  // namespace engine
