// The field types a reader function can read, and how each is written:
//   bool                      true / false
//   int32_t, uint32_t, int64  integers (a number with no fraction, in range)
//   float, double             numbers
//   std::string               "text"
//   enums                     their integer value
//   glm::vec2/3/4             [x, y], [x, y, z], [x, y, z, w]
//   glm::quat                 Euler degrees [x, y, z] (Z, then X, then Y)
//   Color                     [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   std::vector<T>            [ ... ]
//   std::optional<T>          as T; null is none
//   Ref<GameObject>, Ref<Transform>, Ref<SomeComponent>, and the raw pointers
//                             {"ref": "../Holder"}, {"ref": "Child/Sub", "component": "BoxCollider"}
//                             or null; paths are relative to the object being read, "." is itself,
//                             ".." its parent; names are matched among direct children
//   TemplateRef               {"template": "Pieces/Coin"} or null
//   std::shared_ptr<T>, std::shared_ptr<const T>
//                             a resource by path, "Level/Level_7" (data assets, provided objects), or null
//   Sprite                    a provided sprite by path
//   registered records        {fields...} (see data_asset_registry.h)
// Other types join by specializing FieldTraits (see field_reader.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/resource/data_asset_registry.h"
#include "engine/resource/field_reader.h"
#include "engine/resource/resources.h"
#include "engine/resource/template_ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Template;

namespace field_detail {

bool ReadNumber(FieldReader& r, const nlohmann::json& value, double& out);
bool ReadInteger(FieldReader& r, const nlohmann::json& value, int64_t min, int64_t max, int64_t& out);
void ReadFloats(FieldReader& r, const nlohmann::json& value, float* out, size_t count);
void ReadRecord(FieldReader& r, const nlohmann::json& value, std::type_index type, const char* typeName, void* out);
// The object of a reference field, its component named or found by `match`.
Object* ResolveComponent(FieldReader& r, GameObject* object, const std::string& componentType,
                         std::type_index fieldType, const std::function<Object*(GameObject&)>& firstOfType,
                         const std::function<bool(Object&)>& isOfType);
void ReadTemplateRef(FieldReader& r, const nlohmann::json& value, TemplateRef& out);
// The template at `path`; none with an error at the place's "template" key.
std::shared_ptr<const Template> LoadTemplate(FieldReader& r, const std::string& path);
// Null empties a field that may hold none (optional, pointer): true when it did.
template <class Nullable>
bool ReadNull(const nlohmann::json& value, Nullable& out) {
  if (!value.is_null()) return false;
  out.reset();
  return true;
}
std::shared_ptr<void> ReadResource(FieldReader& r, const nlohmann::json& value, std::type_index type);

}  // namespace field_detail

// Records registered with DataAssetRegistry (any class type without a trait of its own).
template <class T, class Enable>
struct FieldTraits {
  static_assert(std::is_class_v<T>, "no field reader for this type; specialize engine::FieldTraits");
  static void Read(FieldReader& r, const nlohmann::json& value, T& out) {
    field_detail::ReadRecord(r, value, typeid(T), typeid(T).name(), &out);
  }
};

template <>
struct FieldTraits<bool> {
  static void Read(FieldReader& r, const nlohmann::json& value, bool& out) {
    if (value.is_boolean()) {
      out = value.get<bool>();
    } else {
      r.Fail("expected true or false, found " + FieldReader::Describe(value));
    }
  }
};

template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && sizeof(T) <= sizeof(int64_t) &&
           !(std::is_unsigned_v<T> && sizeof(T) == sizeof(int64_t)))
struct FieldTraits<T> {
  static void Read(FieldReader& r, const nlohmann::json& value, T& out) {
    int64_t v = 0;
    if (field_detail::ReadInteger(r, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) {
      out = static_cast<T>(v);
    }
  }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  static void Read(FieldReader& r, const nlohmann::json& value, T& out) {
    double v = 0;
    if (field_detail::ReadNumber(r, value, v)) out = static_cast<T>(v);
  }
};

template <class T>
  requires std::is_enum_v<T>
struct FieldTraits<T> {
  static void Read(FieldReader& r, const nlohmann::json& value, T& out) {
    using U = std::underlying_type_t<T>;
    U v{};
    FieldTraits<U>::Read(r, value, v);
    if (!r.failed()) out = static_cast<T>(v);
  }
};

template <>
struct FieldTraits<std::string> {
  static void Read(FieldReader& r, const nlohmann::json& value, std::string& out) {
    if (value.is_string()) {
      out = value.get_ref<const std::string&>();
    } else {
      r.Fail("expected a string, found " + FieldReader::Describe(value));
    }
  }
};

template <glm::length_t N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  static void Read(FieldReader& r, const nlohmann::json& value, glm::vec<N, float, glm::defaultp>& out) {
    field_detail::ReadFloats(r, value, &out[0], N);
  }
};

template <>
struct FieldTraits<glm::quat> {
  static void Read(FieldReader& r, const nlohmann::json& value, glm::quat& out) {
    glm::vec3 degrees{0.0f};
    field_detail::ReadFloats(r, value, &degrees[0], 3);
    if (!r.failed()) out = EulerToQuat(degrees);
  }
};

template <>
struct FieldTraits<Color> {
  static void Read(FieldReader& r, const nlohmann::json& value, Color& out);
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void Read(FieldReader& r, const nlohmann::json& value, std::vector<T>& out) {
    if (!value.is_array()) {
      r.Fail("expected an array, found " + FieldReader::Describe(value));
      return;
    }
    std::vector<T> items(value.size());
    for (size_t i = 0; i < value.size() && !r.failed(); ++i) r.Element(value, i, items[i]);
    if (!r.failed()) out = std::move(items);
  }
};

template <class T>
struct FieldTraits<std::optional<T>> {
  static void Read(FieldReader& r, const nlohmann::json& value, std::optional<T>& out) {
    if (field_detail::ReadNull(value, out)) return;
    T item = out.value_or(T{});
    FieldTraits<T>::Read(r, value, item);
    if (!r.failed()) out = std::move(item);
  }
};

// References to scene objects and components in the tree being built.
template <class T>
  requires std::is_base_of_v<Object, T>
struct FieldTraits<T*> {
  static void Read(FieldReader& r, const nlohmann::json& value, T*& out) {
    GameObject* object = nullptr;
    std::string componentType;
    if (!r.ReadReference(value, object, componentType)) return;
    if (object == nullptr) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
      if (!componentType.empty()) {
        r.FailAt("component", "a reference to an object names no component");
        return;
      }
      out = object;
    } else if constexpr (std::is_same_v<T, Transform>) {
      if (!componentType.empty() && componentType != "Transform") {
        r.FailAt("component", "a transform reference names no other component");
        return;
      }
      out = object->transform();
    } else {
      Object* found = field_detail::ResolveComponent(
          r, object, componentType, typeid(T), [](GameObject& o) -> Object* { return o.GetComponent<T>(); },
          [](Object& c) { return dynamic_cast<T*>(&c) != nullptr; });
      if (found != nullptr) out = static_cast<T*>(found);
    }
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static void Read(FieldReader& r, const nlohmann::json& value, Ref<T>& out) {
    T* object = out.get();
    FieldTraits<T*>::Read(r, value, object);
    if (!r.failed()) out = object;
  }
};

template <>
struct FieldTraits<TemplateRef> {
  static void Read(FieldReader& r, const nlohmann::json& value, TemplateRef& out) {
    field_detail::ReadTemplateRef(r, value, out);
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Read(FieldReader& r, const nlohmann::json& value, std::shared_ptr<T>& out) {
    if (field_detail::ReadNull(value, out)) return;
    auto found = field_detail::ReadResource(r, value, typeid(std::remove_const_t<T>));
    if (found) out = std::static_pointer_cast<std::remove_const_t<T>>(found);
  }
};

template <>
struct FieldTraits<Sprite> {
  static void Read(FieldReader& r, const nlohmann::json& value, Sprite& out) {
    auto found = field_detail::ReadResource(r, value, typeid(Sprite));
    if (found) out = *std::static_pointer_cast<Sprite>(found);
  }
};

}  // namespace engine
