// Reads authored fields (JSON) into C++ values, keeping the place of every
// value so that an error names the file and a JSON pointer into it.
//
// A reader function names the fields of one type:
//   [](FieldReader& r, Obstacle& o) { r.Field("holePosition", o.holePosition); }
// A missing field keeps its default; a key no reader function asked for is an
// error. The first error wins: later reads do nothing, and the caller throws
// away what was read.
//
// Field types: see field_traits.h. More types join by specializing
// FieldTraits<T> with `static void Read(FieldReader&, const nlohmann::json&, T&)`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_place.h"
#include "engine/core/json_text.h"
#include "engine/resource/content_error.h"

namespace engine {

class Component;
class GameObject;

template <class T, class Enable = void>
struct FieldTraits;

// Finds objects named by relative paths ("../Holder", "Child/Sub") from the
// object whose fields are being read. Templates and scenes provide one; data
// assets have none, so references there are errors.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // The object at `path`, or nullptr with `error` saying why.
  virtual GameObject* FindObject(std::string_view path, std::string& error) const = 0;
};

// The component of a registered type name on an object (see component_registry.h).
Component* FindComponentByTypeName(const GameObject& object, std::string_view typeName, std::string& error);

class FieldReader {
 public:
  // `file` names the content file in messages; `place` is where the values
  // about to be read sit in it.
  explicit FieldReader(std::string file, std::string place = {}, const ReferenceScope* scope = nullptr);

  // Starts over in another file and place (the error, if any, is kept).
  void Reset(const std::string& file, const std::string& place, const ReferenceScope* scope);

  // Reads field `key` of the current object into `value`; a missing key keeps it.
  template <class T>
  FieldReader& Field(std::string_view key, T& value);
  // Runs `read(const nlohmann::json&)` on field `key` if present, at its place.
  template <class F>
  FieldReader& With(std::string_view key, F&& read);
  // Counts `key` as known without reading it.
  void Ignore(std::string_view key);
  bool Has(std::string_view key) const;

  // For field traits: reads `value` as the fields of an object with `fields(FieldReader&)`.
  template <class F>
  void Object(const nlohmann::json& value, F&& fields);
  // For field traits: reads element `index` of an array at its place.
  template <class T>
  void Element(const nlohmann::json& array, size_t index, T& out);
  // Reads `value` as a T at the current place.
  template <class T>
  void Value(const nlohmann::json& value, T& out);

  // Records an error at the current place (only the first one counts).
  void Fail(std::string_view message);
  // Records an error at the current place followed by "/<key>".
  void FailAt(std::string_view key, std::string_view message);
  bool failed() const { return error_.has_value(); }
  const std::optional<ContentError>& error() const { return error_; }
  const std::string& file() const { return file_; }
  // The JSON pointer of the value being read (made on demand: only errors and
  // descriptions need it).
  std::string place() const;
  const ReferenceScope* scope() const { return scope_; }

  // Reads {"ref": path} or {"ref": path, "component": type} (or null: none).
  // `object` is nullptr for null; `componentType` is empty when not named.
  bool ReadReference(const nlohmann::json& value, GameObject*& object, std::string& componentType);

  // "a string", "an array", ... for messages.
  static std::string Describe(const nlohmann::json& value) { return JsonKind(value); }

 private:
  struct Frame {
    const nlohmann::json* object;
    size_t firstFound;
  };
  const nlohmann::json* Find(std::string_view key);
  // Reads with the place one level below the current one (a key or an index).
  template <class Below, class F>
  void Under(const Below& below, F&& read) {
    const JsonPlace top = JsonPlace::At(base_);
    const JsonPlace here(at_ != nullptr ? *at_ : top, below);
    const JsonPlace* outer = at_;
    at_ = &here;
    read();
    at_ = outer;
  }
  bool BeginObject(const nlohmann::json& value, Frame& saved);
  void EndObject(const Frame& saved);

  std::string file_;
  std::string base_;                  // pointer of the values read, spelt by the caller
  const JsonPlace* at_ = nullptr;     // the value being read below base_ (on the stack), none at base_
  const ReferenceScope* scope_ = nullptr;
  const nlohmann::json* object_ = nullptr;  // the object whose fields are read now
  size_t firstFound_ = 0;
  std::vector<const nlohmann::json*> found_;  // values asked for, per open object
  std::optional<ContentError> error_;
};

template <class T>
FieldReader& FieldReader::Field(std::string_view key, T& value) {
  if (failed()) return *this;
  const nlohmann::json* found = Find(key);
  if (found == nullptr) return *this;
  Under(key, [&] { FieldTraits<T>::Read(*this, *found, value); });
  return *this;
}

template <class F>
FieldReader& FieldReader::With(std::string_view key, F&& read) {
  if (failed()) return *this;
  const nlohmann::json* found = Find(key);
  if (found == nullptr) return *this;
  Under(key, [&] { read(*found); });
  return *this;
}

template <class F>
void FieldReader::Object(const nlohmann::json& value, F&& fields) {
  Frame saved;
  if (!BeginObject(value, saved)) return;
  fields(*this);
  EndObject(saved);
}

template <class T>
void FieldReader::Element(const nlohmann::json& array, size_t index, T& out) {
  if (failed()) return;
  Under(index, [&] { FieldTraits<T>::Read(*this, array[index], out); });
}

template <class T>
void FieldReader::Value(const nlohmann::json& value, T& out) {
  if (failed()) return;
  FieldTraits<T>::Read(*this, value, out);
}

}  // namespace engine
