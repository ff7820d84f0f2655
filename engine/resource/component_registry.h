// Component types that templates and scenes can name, each with a factory and
// a reader function for its fields. Game and engine modules register theirs
// once, at start-up, before content is loaded:
//   ComponentRegistry::Register<Obstacle>("Obstacle", [](FieldReader& r, Obstacle& o) {
//     r.Field("holePosition", o.holePosition);
//     r.Field("cubeNumber", o.cubeNumber);
//   });
// Registering a name again replaces its entry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/resource/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  std::function<void(FieldReader&, Component&)> read;  // empty: the type has no fields
};

class ComponentRegistry {
 public:
  // A type without authored fields.
  template <class T>
  static void Register(std::string name) {
    Add(Make<T>(std::move(name)));
  }
  template <class T, class F>
  static void Register(std::string name, F fields) {
    ComponentType type = Make<T>(std::move(name));
    type.read = [fields = std::move(fields)](FieldReader& r, Component& c) { fields(r, static_cast<T&>(c)); };
    Add(std::move(type));
  }

  // The type of a name or of a C++ type, or nullptr.
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(std::type_index type);

 private:
  template <class T>
  static ComponentType Make(std::string name) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    return type;
  }
  static void Add(ComponentType type);
};

}  // namespace engine
