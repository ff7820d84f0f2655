#include "engine/resource/resources.h"

#include <algorithm>
#include <map>

#include "engine/core/engine_context.h"
#include "engine/core/log.h"
#include "engine/resource/content_files.h"
#include "engine/resource/data_asset_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/object_description.h"
#include "engine/resource/template.h"

namespace engine {

namespace {

struct Entry {
  std::type_index type;
  std::shared_ptr<void> object;  // nullptr: known to be missing or malformed
  std::string whyNot;
  bool provided = false;
};

struct ListEntry {
  std::type_index type;
  std::shared_ptr<void> list;  // a std::vector<T>
};

// Everything Resources knows in one run, in one place.
struct ResourceState {
  std::filesystem::path contentDirectory;
  std::map<std::string, std::vector<Entry>, std::less<>> entries;    // provided and loaded, by path
  std::map<std::string, std::vector<ListEntry>, std::less<>> lists;  // provided sets, by path
  std::vector<std::string> templatesLoading;                         // to refuse a template inside itself
};

ResourceState& ContextResourceState() { return EngineContext::CurrentState<ResourceState>(); }

// File formats of other modules: registered types, kept for the process like
// the component registry.
using LoaderTable = std::map<std::type_index, std::function<std::shared_ptr<void>(
                                                  const nlohmann::json&, const std::string&, std::string&)>>;
LoaderTable& Loaders() {
  static LoaderTable loaders;
  return loaders;
}

Entry* FindEntry(std::string_view path, std::type_index type) {
  auto& entries = ContextResourceState().entries;
  auto it = entries.find(path);
  if (it == entries.end()) return nullptr;
  for (Entry& e : it->second) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

Entry& Remember(std::string_view path, Entry entry) {
  auto& list = ContextResourceState().entries[std::string(path)];
  for (Entry& e : list) {
    if (e.type == entry.type) return e = std::move(entry);
  }
  return list.emplace_back(std::move(entry));
}

// Refused: a template load refused inside an outer one (it contains itself,
// or the chain is too deep), which reports it.
enum class Outcome { Loaded, Missing, Malformed, Refused };

template <class Read>
Outcome LoadFile(std::string_view path, std::shared_ptr<void>& out, std::string& whyNot, Read read) {
  std::string file;
  nlohmann::json document;
  ContentFileStatus status = ReadContentJson(ContextResourceState().contentDirectory, path, file, document, whyNot);
  if (status == ContentFileStatus::Missing) {
    whyNot = "no such file (" + file + ")";
    return Outcome::Missing;
  }
  if (status == ContentFileStatus::Malformed) return Outcome::Malformed;
  out = read(document, file, whyNot);
  if (out != nullptr) return Outcome::Loaded;
  if (whyNot.empty()) whyNot = file + ": cannot be read";
  return Outcome::Malformed;
}

// Every {"template": path} in a document: the templates that the fields of
// its components name (a marker to make, a piece to spawn). The document is
// at most kMaxJsonDepth deep.
void CollectTemplatePaths(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_object()) {
    auto named = value.find("template");
    if (named != value.end() && named->is_string()) out.push_back(named->get<std::string>());
  }
  if (value.is_structured()) {
    for (const auto& item : value) CollectTemplatePaths(item, out);
  }
}

void PreloadNamedTemplates(const std::vector<std::string>& paths);

Outcome LoadTemplateFile(std::string_view path, std::shared_ptr<void>& out, std::string& whyNot) {
  auto& loading = ContextResourceState().templatesLoading;
  if (std::find(loading.begin(), loading.end(), path) != loading.end()) {
    std::string chain;
    for (const auto& p : loading) chain += p + " -> ";
    whyNot = "it contains itself (" + chain + std::string(path) + ")";
    return Outcome::Refused;
  }
  if (loading.size() >= detail::kMaxObjectDepth) {
    whyNot = "templates nested inside each other more than " + std::to_string(detail::kMaxObjectDepth) +
             " deep (" + loading.front() + " -> ... -> " + std::string(path) + ")";
    return Outcome::Refused;
  }
  loading.emplace_back(path);
  std::vector<std::string> named;
  Outcome outcome =
      LoadFile(path, out, whyNot, [&named](nlohmann::json& document, const std::string& file, std::string& error) {
        CollectTemplatePaths(document, named);
        return std::static_pointer_cast<void>(
            std::const_pointer_cast<Template>(Template::FromJson(std::move(document), file, error)));
      });
  if (outcome == Outcome::Loaded) PreloadNamedTemplates(named);
  loading.pop_back();
  return outcome;
}

// Loads the templates a template's fields name along with it, so that the
// first instance made in play reads no file. Made inside the template's own
// load: one that names its own template is refused as usual. A template that
// fails here is forgotten again, so that it fails, and is reported, where it
// is used, as it would without this.
void PreloadNamedTemplates(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    std::string why;
    if (Resources::LoadErased(path, typeid(Template), &why) != nullptr) continue;
    auto it = ContextResourceState().entries.find(path);
    if (it == ContextResourceState().entries.end()) continue;
    std::erase_if(it->second, [](const Entry& e) { return e.type == typeid(Template) && !e.provided; });
    if (it->second.empty()) ContextResourceState().entries.erase(it);
  }
}

Outcome LoadDataAssetFile(std::string_view path, const RecordType& record, std::shared_ptr<void>& out,
                          std::string& whyNot) {
  return LoadFile(path, out, whyNot, [&](const nlohmann::json& document, const std::string& file, std::string& error) {
    std::shared_ptr<void> value = record.make();
    FieldReader r(file);
    r.Object(document, [&](FieldReader& fields) { record.read(fields, value.get()); });
    if (!r.failed()) return value;
    error = r.error()->ToString();
    return std::shared_ptr<void>();
  });
}

}  // namespace

void Resources::RegisterLoaderErased(std::type_index type, ErasedLoader load) {
  Loaders()[type] = std::move(load);
}

void Resources::SetContentDirectory(std::filesystem::path directory) {
  ResourceState& state = ContextResourceState();
  state.contentDirectory = std::move(directory);
  for (auto it = state.entries.begin(); it != state.entries.end();) {
    std::erase_if(it->second, [](const Entry& e) { return !e.provided; });
    it = it->second.empty() ? state.entries.erase(it) : std::next(it);
  }
}

const std::filesystem::path& Resources::contentDirectory() { return ContextResourceState().contentDirectory; }

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) { return Load<Template>(path); }

std::shared_ptr<void> Resources::LoadErased(std::string_view path, std::type_index type, std::string* whyNot) {
  if (Entry* known = FindEntry(path, type)) {
    if (whyNot != nullptr) *whyNot = known->whyNot;
    return known->object;
  }
  std::string why;
  std::shared_ptr<void> object;
  Outcome outcome = Outcome::Missing;
  if (type == typeid(Template)) {
    outcome = LoadTemplateFile(path, object, why);
  } else if (const RecordType* record = DataAssetRegistry::Find(type)) {
    outcome = LoadDataAssetFile(path, *record, object, why);
  } else if (auto loader = Loaders().find(type); loader != Loaders().end()) {
    outcome = LoadFile(path, object, why, loader->second);
  } else {
    why = "nothing of this type is provided under that path";
  }
  if (whyNot != nullptr) *whyNot = why;
  // Refused inside an outer load: that load reports it, with this reason in its message.
  if (outcome == Outcome::Refused) return nullptr;
  // Inside a template load a bad file is reported once, by the outermost load that names it.
  if (outcome == Outcome::Malformed && ContextResourceState().templatesLoading.empty()) Log::Error("Resources: " + why);
  Remember(path, Entry{type, object, why, false});
  return object;
}

void Resources::ProvideErased(std::string path, std::type_index type, std::shared_ptr<void> object) {
  Remember(path, Entry{type, std::move(object), "", true});
}

void Resources::ProvideListErased(std::string path, std::type_index type, std::shared_ptr<void> list) {
  auto& lists = ContextResourceState().lists[std::move(path)];
  for (ListEntry& e : lists) {
    if (e.type == type) {
      e.list = std::move(list);
      return;
    }
  }
  lists.push_back(ListEntry{type, std::move(list)});
}

std::shared_ptr<void> Resources::FindList(std::string_view path, std::type_index type) {
  auto& lists = ContextResourceState().lists;
  auto it = lists.find(path);
  if (it == lists.end()) return nullptr;
  for (const ListEntry& e : it->second) {
    if (e.type == type) return e.list;
  }
  return nullptr;
}

void Resources::Unload(std::string_view path) {
  ResourceState& state = ContextResourceState();
  if (auto it = state.entries.find(path); it != state.entries.end()) state.entries.erase(it);
  if (auto it = state.lists.find(path); it != state.lists.end()) state.lists.erase(it);
}

void Resources::UnloadAll() {
  ResourceState& state = ContextResourceState();
  state.entries.clear();
  state.lists.clear();
}

}  // namespace engine
