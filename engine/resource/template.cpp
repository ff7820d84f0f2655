/*
 * Makes Templates from JSON text or a parsed document: Parse adds only the parsing and passes on
 * to FromJson, which hands out a Template only once its tree has been read and checked.
 */
#include "engine/resource/template.h"

#include <nlohmann/json.hpp>

#include "engine/resource/content_files.h"

namespace engine {

std::shared_ptr<const Template> Template::Parse(std::string_view json, std::string file, std::string& error) {
  nlohmann::json document;
  if (!ParseContentJson(json, file, document, error)) return nullptr;
  return FromJson(std::move(document), std::move(file), error);
}

std::shared_ptr<const Template> Template::FromJson(nlohmann::json document, std::string file, std::string& error) {
  auto made = std::shared_ptr<Template>(new Template());
  auto shared = std::make_shared<const nlohmann::json>(std::move(document));
  if (!detail::ReadTemplateTree(std::move(shared), std::move(file), made->tree_, error)) return nullptr;
  return made;
}

const std::string& Template::name() const {
  const detail::ObjectDescription& root = tree_.roots.front();
  // An instance still has the default "GameObject" in its own name field, so the override and then
  // the nested template are asked first.
  if (root.nameOverride) return *root.nameOverride;
  if (root.instanceOf) return root.instanceOf->name();
  return root.name;
}

}  // namespace engine
