/*
 * Turns a parsed JSON document into an ObjectTree and holds it to the object limits. Both entry
 * functions store the document in the tree, run a FieldReader whose reads come back to the
 * FieldTraits specialisations here, and end in Finish. Component entries keep pointers into that
 * document, so the tree has to go on owning it. A nested template is loaded during the read, and
 * its size and depth are taken from the finished template.
 */
#include "engine/resource/object_description.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/resources.h"
#include "engine/resource/template.h"

namespace engine {

template <>
struct FieldTraits<detail::ComponentDescription> {
  static void Read(FieldReader& r, const nlohmann::json& value, detail::ComponentDescription& out) {
    out.place = r.place();
    out.entry = &value;
    if (!value.is_object()) {
      r.Fail("expected a component {\"type\": name, fields...}, found " + FieldReader::Describe(value));
      return;
    }
    auto type = value.find("type");
    if (type == value.end() || !type->is_string()) {
      r.Fail("a component needs \"type\": the name of a registered component type");
      return;
    }
    const auto& name = type->get_ref<const std::string&>();
    // Tested before the registry is asked, so that an author who lists the transform is told where
    // it belongs, whatever the registry holds under that name.
    if (name == "Transform") {
      r.FailAt("type", "the transform is set by the object's \"transform\", not listed among its components");
      return;
    }
    out.type = ComponentRegistry::Find(name);
    if (out.type == nullptr) {
      r.FailAt("type", "unknown component type '" + name + "'");
      return;
    }
    if (auto enabled = value.find("enabled"); enabled != value.end()) {
      if (!enabled->is_boolean()) {
        r.FailAt("enabled", "expected true or false, found " + FieldReader::Describe(*enabled));
        return;
      }
      out.enabled = enabled->get<bool>();
    }
    // The component's own fields are read when an instance is made, once the
    // objects they may refer to exist.
  }
};

namespace {

// The parts go into optionals, so an absent key stays distinct from one that repeats a default:
// "active": true switches on an inactive template root, while no "active" leaves it as the
// template has it.
void ReadInstance(FieldReader& r, const nlohmann::json& value, detail::ObjectDescription& d) {
  r.Object(value, [&](FieldReader& fields) {
    std::string path;
    fields.Field("template", path).Field("name", d.nameOverride).Field("active", d.activeOverride);
    fields.With("transform", [&](const nlohmann::json& t) {
      fields.Object(t, [&](FieldReader& placement) {
        placement.Field("position", d.positionOverride)
            .Field("rotation", d.rotationOverride)
            .Field("scale", d.scaleOverride);
      });
    });
    // After a failed field the path may be unset, so no template is loaded for it.
    if (fields.failed()) return;
    d.instanceOf = field_detail::LoadTemplate(fields, path);
  });
}

}  // namespace

template <>
struct FieldTraits<detail::ObjectDescription> {
  static void Read(FieldReader& r, const nlohmann::json& value, detail::ObjectDescription& d) {
    d.place = r.place();
    if (value.is_object() && value.contains("template")) {
      ReadInstance(r, value, d);
      return;
    }
    r.Object(value, [&](FieldReader& fields) {
      fields.Field("name", d.name).Field("tag", d.tag).Field("active", d.active).Field("hideFlags", d.hideFlags);
      fields.With("transform", [&](const nlohmann::json& t) {
        fields.Object(t, [&](FieldReader& placement) {
          placement.Field("position", d.position).Field("rotation", d.rotation).Field("scale", d.scale);
        });
      });
      fields.Field("components", d.components).Field("children", d.children);
    });
  }
};

namespace detail {

namespace {

struct TreeSize {
  size_t objects = 0;
  size_t depth = 0;
};

// Objects and depth of one description; counts stop growing at the limit.
TreeSize Measure(const ObjectDescription& d) {
  if (d.instanceOf) return {d.instanceOf->objectCount(), d.instanceOf->tree().depth};
  TreeSize size{1, 1};
  for (const auto& child : d.children) {
    TreeSize c = Measure(child);
    // The cap of 5001 is enough to show that the limit of 5000 is passed, and keeps the sum small
    // however many children follow. A root with two leaf children counts 1, 2, 3 objects and ends
    // at depth 2.
    size.objects = std::min(size.objects + c.objects, kMaxObjects + 1);
    size.depth = std::max(size.depth, c.depth + 1);
  }
  return size;
}

// The first description, from the top down, whose objects reach below the
// depth limit when it stands at depth `at`.
const ObjectDescription* TooDeep(const ObjectDescription& d, size_t at) {
  const size_t own = d.instanceOf ? d.instanceOf->tree().depth : 1;
  // An instance standing at depth 62 whose template is 3 deep ends at 62 + 3 - 1 = 64 and passes;
  // at depth 63 it ends at 65 and is returned.
  if (at + own - 1 > kMaxObjectDepth) return &d;
  if (d.instanceOf) return nullptr;
  for (const auto& child : d.children) {
    if (const ObjectDescription* deep = TooDeep(child, at + 1)) return deep;
  }
  return nullptr;
}

// The shared last step of both readers. A read error is reported before any limit, and each
// failure empties the roots so that no half-read tree is left to build from.
bool Finish(FieldReader& r, ObjectTree& out, std::string& error) {
  auto fail = [&](const std::string& message) {
    error = message;
    out.roots.clear();
    return false;
  };
  if (r.failed()) return fail(r.error()->ToString());
  out.objectCount = 0;
  out.depth = 0;
  for (const auto& root : out.roots) {
    // Depth is checked first because it can name the object to blame; the object count belongs to
    // the whole file, so its error has an empty place.
    if (const ObjectDescription* deep = TooDeep(root, 1)) {
      return fail(ContentError{out.file, deep->place,
                               "objects nested more than " + std::to_string(kMaxObjectDepth) +
                                   " deep (children and template instances together)"}
                      .ToString());
    }
    TreeSize size = Measure(root);
    out.objectCount = std::min(out.objectCount + size.objects, kMaxObjects + 1);
    out.depth = std::max(out.depth, size.depth);
  }
  if (out.objectCount > kMaxObjects) {
    return fail(ContentError{out.file, "",
                             "makes more than " + std::to_string(kMaxObjects) +
                                 " objects (template instances included)"}
                    .ToString());
  }
  return true;
}

}  // namespace

bool ReadTemplateTree(std::shared_ptr<const nlohmann::json> document, std::string file, ObjectTree& out,
                      std::string& error) {
  out.file = std::move(file);
  out.document = std::move(document);
  // A template has exactly one root, made here so that it can be read in place; Template::name()
  // relies on it being there.
  out.roots.resize(1);
  FieldReader r(out.file);
  r.Value(*out.document, out.roots[0]);
  return Finish(r, out, error);
}

bool ReadSceneTree(std::shared_ptr<const nlohmann::json> document, std::string file, ObjectTree& out,
                   std::string& error) {
  out.file = std::move(file);
  out.document = std::move(document);
  FieldReader r(out.file);
  r.Object(*out.document, [&](FieldReader& fields) { fields.Field("roots", out.roots); });
  return Finish(r, out, error);
}

}  // namespace detail
}  // namespace engine
