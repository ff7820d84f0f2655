/*
 * Turns object descriptions into live scene objects, then fills in their components' fields.
 * BuildRoot recurses through Build and BuildPlain, which note components in made_ and template
 * instances in vias_; ReadFields then walks made_ and resolves paths through a TreeScope pointed
 * at the component's own object. BuildRoot has to come first, since it also sets the scene that
 * paths are looked up in. Both lists point into the descriptions and their file names, so those
 * must stay alive until Clear().
 */
#include "engine/resource/tree_builder.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine::detail {

namespace {

// Paths from the object whose fields are read: "." itself, ".." its parent,
// names among the children. A template's root is the top; in a scene ".."
// from a root reaches the scene's roots.
class TreeScope final : public ReferenceScope {
 public:
  GameObject* self = nullptr;
  GameObject* top = nullptr;  // nullptr: the scene is the top
  const Scene* scene = nullptr;

  // Walks the path part by part from self. In "../Coin" the first part ends at 2 and moves to the
  // parent; the second spans 3 to 7 and is looked up by name; start is then 8, past the size, and
  // the loop ends. The test is <= so that an empty path still gets one pass, meaning self, and a
  // trailing slash shows up as an empty name.
  GameObject* FindObject(std::string_view path, std::string& error) const override {
    GameObject* at = self;
    bool atScene = false;
    auto fail = [&](const std::string& why) -> GameObject* {
      error = why + " (path '" + std::string(path) + "')";
      return nullptr;
    };
    for (size_t start = 0; start <= path.size();) {
      size_t end = std::min(path.find('/', start), path.size());
      std::string_view part = path.substr(start, end - start);
      start = end + 1;
      if (part == "." || (part.empty() && path.empty())) continue;
      if (part.empty()) return fail("empty name in the path");
      if (part == "..") {
        if (atScene) return fail("'..' goes above the scene");
        if (at == top) return fail("'..' leaves the template");
        // A root has no parent, so the walk now stands among the scene's roots, with `at` null
        // until a name is picked.
        if (at->parent() == nullptr) {
          atScene = true;
          at = nullptr;
        } else {
          at = at->parent();
        }
        continue;
      }
      GameObject* next = nullptr;
      const auto& candidates = atScene ? scene->roots() : at->children();
      for (const auto& c : candidates) {
        // Where several objects share a name, the first in order wins.
        if (c->name() == part) {
          next = c.get();
          break;
        }
      }
      if (next == nullptr) {
        return fail("no object named '" + std::string(part) + "' " +
                    (atScene ? std::string("among the scene's roots") : "under '" + at->name() + "'"));
      }
      at = next;
      atScene = false;
    }
    if (atScene) return fail("the path ends at the scene, not at an object");
    return at;
  }
};

}  // namespace

GameObject* TreeBuilder::BuildRoot(const ObjectTree& tree, const ObjectDescription& d, Scene& scene, bool sceneScope,
                                   bool dormant) {
  scene_ = &scene;
  made_.reserve(made_.size() + tree.objectCount);
  return Build(tree.file, d, nullptr, &scene, nullptr, !sceneScope, kNoVia, dormant);
}

// An instance is built from its template's first root as a scope of its own, then changed by the
// overrides in `d`. That root may itself be an instance, so inner overrides are applied first and
// the outermost win.
GameObject* TreeBuilder::Build(const std::string& file, const ObjectDescription& d, GameObject* parent, Scene* scene,
                               GameObject* scopeRoot, bool newScope, int via, bool dormant) {
  if (!d.instanceOf) return BuildPlain(file, d, parent, scene, scopeRoot, newScope, via, dormant);
  const ObjectTree& inner = d.instanceOf->tree();
  // Kept as an index because vias_ may move its elements when nested instances are added.
  const int innerVia = static_cast<int>(vias_.size());
  vias_.push_back(Via{&inner.file, &file, &d.place, via});
  GameObject* o = Build(inner.file, inner.roots.front(), parent, scene, nullptr, true, innerVia, dormant);
  if (d.nameOverride) o->SetName(*d.nameOverride);
  Transform* t = o->transform();
  if (d.positionOverride) t->SetLocalPosition(*d.positionOverride);
  if (d.rotationOverride) t->SetLocalRotation(*d.rotationOverride);
  if (d.scaleOverride) t->SetLocalScale(*d.scaleOverride);
  if (d.activeOverride) lifecycle_.SetActive(o, *d.activeOverride);
  return o;
}

GameObject* TreeBuilder::BuildPlain(const std::string& file, const ObjectDescription& d, GameObject* parent,
                                    Scene* scene, GameObject* scopeRoot, bool newScope, int via,
                                    bool dormant) {
  GameObject* o = lifecycle_.CreateObject(d.name, parent, parent != nullptr ? nullptr : scene);
  if (dormant && parent == nullptr) lifecycle_.SetDormant(o, true);
  if (newScope) scopeRoot = o;
  o->SetTag(d.tag);
  o->SetHideFlags(d.hideFlags);
  Transform* t = o->transform();
  t->SetLocalPosition(d.position);
  t->SetLocalRotation(d.rotation);
  t->SetLocalScale(d.scale);
  // Done before components are added: a component added to an active object would be woken on
  // arrival.
  if (!d.active) lifecycle_.SetActive(o, false);
  for (const ComponentDescription& c : d.components) {
    Component* made = c.type->add(*o);
    if (!c.enabled) lifecycle_.SetEnabled(made, false);
    // Stores the address of `file`, so callers must pass a string that outlives the build, such as
    // a tree's own.
    made_.push_back(Made{made, &c, &file, scopeRoot, via});
  }
  for (const ObjectDescription& child : d.children) Build(file, child, o, nullptr, scopeRoot, false, via, false);
  return o;
}

void TreeBuilder::Clear() {
  scene_ = nullptr;
  made_.clear();
  vias_.clear();
}

// Lists instances from the innermost outwards: for a coin inside a chest inside a level, first the
// coin's instance made at the chest's file, then the chest's made at the level's.
std::string TreeBuilder::ViaText(int via) const {
  std::string out;
  for (; via != kNoVia; via = vias_[static_cast<size_t>(via)].outer) {
    const Via& v = vias_[static_cast<size_t>(via)];
    out += " (in the instance of " + *v.innerFile + " made at " + *v.file;
    if (!v.place->empty()) out += ": " + *v.place;
    out += ")";
  }
  return out;
}

bool TreeBuilder::ReadFields(std::string& error) {
  FieldReader& reader = reader_;
  TreeScope scope;
  scope.scene = scene_;
  for (const Made& m : made_) {
    scope.self = m.component->gameObject();
    scope.top = m.scopeRoot;
    reader.Reset(*m.file, m.description->place, &scope);
    const ComponentType* type = m.description->type;
    reader.Object(*m.description->entry, [&](FieldReader& r) {
      // BuildPlain has already applied these two keys from the description.
      r.Ignore("type");
      r.Ignore("enabled");
      if (type->read) type->read(r, *m.component);
    });
    if (reader.failed()) {
      error = reader.error()->ToString() + ViaText(m.via);
      return false;
    }
  }
  return true;
}

}  // namespace engine::detail
