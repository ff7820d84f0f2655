/*
 * Tracks the open JSON object, the values asked for in it and the first error while fields are
 * read. Nested objects share the list found_, and firstFound_ marks where the current object's
 * part begins, so each successful BeginObject needs its EndObject in reverse order. Place strings
 * are built only when an error or a caller asks for them.
 */
#include "engine/resource/field_reader.h"

#include <algorithm>

#include "engine/resource/field_traits.h"

namespace engine {

FieldReader::FieldReader(std::string file, std::string place, const ReferenceScope* scope)
    : file_(std::move(file)), base_(std::move(place)), scope_(scope) {}

void FieldReader::Reset(const std::string& file, const std::string& place, const ReferenceScope* scope) {
  if (file_ != file) file_ = file;
  base_ = place;
  at_ = nullptr;
  scope_ = scope;
  object_ = nullptr;
  firstFound_ = 0;
  found_.clear();
  error_.reset();
}

const nlohmann::json* FieldReader::Find(std::string_view key) {
  if (object_ == nullptr) {
    Fail("no object is being read");
    return nullptr;
  }
  auto it = object_->find(key);
  if (it == object_->end()) return nullptr;
  const nlohmann::json* value = &*it;
  // Values are compared by address, so a key asked for twice counts once and the size check in
  // EndObject holds.
  if (std::find(found_.begin() + static_cast<std::ptrdiff_t>(firstFound_), found_.end(), value) == found_.end()) {
    found_.push_back(value);
  }
  return value;
}

void FieldReader::Ignore(std::string_view key) {
  if (object_ != nullptr) Find(key);
}

bool FieldReader::Has(std::string_view key) const {
  return object_ != nullptr && object_->contains(key);
}

std::string FieldReader::place() const {
  if (at_ == nullptr) return base_;
  return at_->Pointer();
}

bool FieldReader::BeginObject(const nlohmann::json& value, Frame& saved) {
  if (failed()) return false;
  if (!value.is_object()) {
    Fail("expected an object, found " + Describe(value));
    return false;
  }
  // Filled only on success, so EndObject must not run after a false return.
  saved = {object_, firstFound_};
  object_ = &value;
  firstFound_ = found_.size();
  return true;
}

void FieldReader::EndObject(const Frame& saved) {
  // With three keys of which two were asked for, 2 != 3 starts the search for the unknown one.
  // After an error the check is skipped, because the reader stopped early and unread keys prove
  // nothing.
  if (!failed() && found_.size() - firstFound_ != object_->size()) {
    for (auto it = object_->begin(); it != object_->end(); ++it) {
      const nlohmann::json* value = &*it;
      if (std::find(found_.begin() + static_cast<std::ptrdiff_t>(firstFound_), found_.end(), value) ==
          found_.end()) {
        FailAt(it.key(), "unknown field '" + it.key() + "'");
        break;
      }
    }
  }
  found_.resize(firstFound_);
  object_ = saved.object;
  firstFound_ = saved.firstFound;
}

void FieldReader::Fail(std::string_view message) {
  if (!error_) error_ = ContentError{file_, place(), std::string(message)};
}

void FieldReader::FailAt(std::string_view key, std::string_view message) {
  Under(key, [&] { Fail(message); });
}

bool FieldReader::ReadReference(const nlohmann::json& value, GameObject*& object, std::string& componentType) {
  object = nullptr;
  componentType.clear();
  if (failed()) return false;
  // Null succeeds without an object, which lets callers tell an emptied reference from a failed
  // one.
  if (value.is_null()) return true;
  if (!value.is_object() || !value.contains("ref")) {
    Fail("expected a reference {\"ref\": path} or null, found " + Describe(value));
    return false;
  }
  std::string path;
  // Closing the object rejects keys other than these two. A missing component leaves componentType
  // empty.
  Object(value, [&](FieldReader& r) {
    r.Field("ref", path);
    r.Field("component", componentType);
  });
  if (failed()) return false;
  if (scope_ == nullptr) {
    FailAt("ref", "references to objects are only possible in templates and scenes");
    return false;
  }
  std::string why;
  object = scope_->FindObject(path, why);
  if (object == nullptr) {
    FailAt("ref", why);
    return false;
  }
  return true;
}

}  // namespace engine
