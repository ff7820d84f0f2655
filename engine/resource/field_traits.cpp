/*
 * Does the parts of field reading that need no template parameter: numbers, float arrays, colours,
 * records, and references to components, templates and resources. Errors are recorded in the
 * FieldReader, and callers check failed() or the returned value before they use a result. Reading
 * recurses through records: ReadRecord finds the reader registered for a type, and that reader
 * calls back into the traits for its own fields.
 */
#include "engine/resource/field_traits.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/resource/component_registry.h"
#include "engine/resource/template.h"

namespace engine {

namespace field_detail {

namespace {

// A readable C++ type name for messages about types nobody registered.
std::string Demangled(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && readable != nullptr ? readable : mangled;
  // The demangler allocates its result with malloc, so it is freed here, after the copy into name;
  // freeing null is harmless.
  std::free(readable);
  return name;
}

// Prefers the registered name that authors write in content, and falls back to the C++ name.
std::string TypeName(std::type_index type) {
  if (const ComponentType* c = ComponentRegistry::Find(type)) return c->name;
  if (const RecordType* r = DataAssetRegistry::Find(type)) return r->name;
  return Demangled(type.name());
}

}  // namespace

bool ReadNumber(FieldReader& r, const nlohmann::json& value, double& out) {
  if (!value.is_number()) {
    r.Fail("expected a number, found " + FieldReader::Describe(value));
    return false;
  }
  out = value.get<double>();
  return true;
}

bool ReadInteger(FieldReader& r, const nlohmann::json& value, int64_t min, int64_t max, int64_t& out) {
  // Must come before the is_number_integer test, which is also true for unsigned values: a number
  // above the int64_t maximum would turn negative there. Only max is checked, which suffices while
  // min is zero or less and max is not negative.
  if (value.is_number_unsigned()) {
    uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(max)) {
      r.Fail(std::to_string(v) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
      return false;
    }
    out = static_cast<int64_t>(v);
    return true;
  }
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
  } else if (value.is_number_float()) {
    // Tools may write whole numbers as 3.0.
    double v = value.get<double>();
    // 3.0 passes and 3.5 fails, as trunc gives 3. The 9.0e18 bound stays below the int64_t maximum
    // of about 9.22e18, since casting a double outside that range is undefined.
    if (std::trunc(v) != v || std::fabs(v) > 9.0e18) {
      r.Fail("expected an integer, found " + value.dump());
      return false;
    }
    out = static_cast<int64_t>(v);
  } else {
    r.Fail("expected an integer, found " + FieldReader::Describe(value));
    return false;
  }
  // By now out already holds the value, even one about to be rejected, so callers may use it only
  // when the result is true. For a uint32_t field, -1 fails here against min 0.
  if (out < min || out > max) {
    r.Fail(std::to_string(out) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
    return false;
  }
  return true;
}

void ReadFloats(FieldReader& r, const nlohmann::json& value, float* out, size_t count) {
  if (!value.is_array() || value.size() != count) {
    r.Fail("expected an array of " + std::to_string(count) + " numbers, found " +
           (value.is_array() ? std::to_string(value.size()) + " values" : FieldReader::Describe(value)));
    return;
  }
  // Limits count to 4. Values are collected here first, so [1, 2, "x"] fails at index 2 and leaves
  // out unchanged.
  float read[4] = {};
  for (size_t i = 0; i < count && !r.failed(); ++i) r.Element(value, i, read[i]);
  if (r.failed()) return;
  for (size_t i = 0; i < count; ++i) out[i] = read[i];
}

// The registered reader casts out back to its own type, so out must point to an object of exactly
// the type given. Fields are written one by one: after an error, those read earlier keep their new
// values.
void ReadRecord(FieldReader& r, const nlohmann::json& value, std::type_index type, const char* typeName, void* out) {
  const RecordType* record = DataAssetRegistry::Find(type);
  if (record == nullptr) {
    r.Fail("no reader is registered for this field's type (" + Demangled(typeName) + ")");
    return;
  }
  r.Object(value, [&](FieldReader& reader) { record->read(reader, out); });
}

// Needs a non-null object; the pointer trait handles null before calling. Without a component name
// the first component of the field's type is taken, otherwise the named one must also pass
// isOfType, because the caller then uses static_cast on the result.
Object* ResolveComponent(FieldReader& r, GameObject* object, const std::string& componentType,
                         std::type_index fieldType, const std::function<Object*(GameObject&)>& firstOfType,
                         const std::function<bool(Object&)>& isOfType) {
  if (componentType.empty()) {
    Object* found = firstOfType(*object);
    if (found == nullptr) r.FailAt("ref", "'" + object->name() + "' has no " + TypeName(fieldType));
    return found;
  }
  std::string why;
  Component* named = FindComponentByTypeName(*object, componentType, why);
  if (named == nullptr) {
    r.FailAt("component", why);
    return nullptr;
  }
  if (!isOfType(*named)) {
    r.FailAt("component", componentType + " does not fit a field of type " + TypeName(fieldType));
    return nullptr;
  }
  return named;
}

void ReadTemplateRef(FieldReader& r, const nlohmann::json& value, TemplateRef& out) {
  if (value.is_null()) {
    out = {};
    return;
  }
  // Checked before the object is opened, since Field skips a missing key silently and path would
  // stay empty.
  if (!value.is_object() || !value.contains("template")) {
    r.Fail("expected {\"template\": path} or null, found " + FieldReader::Describe(value));
    return;
  }
  std::string path;
  r.Object(value, [&](FieldReader& reader) { reader.Field("template", path); });
  if (r.failed()) return;
  // On null, LoadTemplate has already recorded the error and out keeps its old value.
  if (auto found = LoadTemplate(r, path)) out = TemplateRef(std::move(found));
}

std::shared_ptr<const Template> LoadTemplate(FieldReader& r, const std::string& path) {
  std::string why;
  auto found = Resources::LoadErased(path, typeid(Template), &why);
  if (found == nullptr) {
    r.FailAt("template", "cannot load template '" + path + "': " + why);
    return nullptr;
  }
  // The cast is unchecked and relies on typeid(Template) having been requested above.
  return std::static_pointer_cast<const Template>(found);
}

std::shared_ptr<void> ReadResource(FieldReader& r, const nlohmann::json& value, std::type_index type) {
  if (!value.is_string()) {
    r.Fail("expected a resource path, found " + FieldReader::Describe(value));
    return nullptr;
  }
  const auto& path = value.get_ref<const std::string&>();
  std::string why;
  auto found = Resources::LoadErased(path, type, &why);
  // A null result always comes with a recorded error, so callers need only test the pointer.
  if (found == nullptr) r.Fail("cannot load '" + path + "': " + why);
  return found;
}

}  // namespace field_detail

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

void FieldTraits<Color>::Read(FieldReader& r, const nlohmann::json& value, Color& out) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // Lengths 7 and 9 leave an even number of digits after '#', which keeps text[i + 1] inside the
    // string in the loop below.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
      r.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + text + "\"");
      return;
    }
    // Alpha stays 1 when only six digits are given. "#ff8000" yields 255/255 = 1, 128/255 = about
    // 0.502 and 0 for the first three channels.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
      int hi = HexDigit(text[i]);
      int lo = HexDigit(text[i + 1]);
      if (hi < 0 || lo < 0) {
        r.Fail("expected hexadecimal digits in the colour \"" + text + "\"");
        return;
      }
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return;
  }
  if (value.is_array() && value.size() == 3) {
    // Read into a temporary so that a bad element leaves out unchanged; three values get an alpha
    // of 1.
    glm::vec3 rgb{};
    field_detail::ReadFloats(r, value, &rgb[0], 3);
    if (!r.failed()) out = {rgb.x, rgb.y, rgb.z, 1.0f};
    return;
  }
  if (value.is_array() && value.size() == 4) {
    glm::vec4 rgba{};
    field_detail::ReadFloats(r, value, &rgba[0], 4);
    if (!r.failed()) out = Color::FromVec4(rgba);
    return;
  }
  r.Fail("expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", found " + FieldReader::Describe(value));
}

}  // namespace engine
