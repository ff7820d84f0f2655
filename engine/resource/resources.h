// Resources by path: templates, data assets and code-made resources, found
// under the content folder given at start-up ("Pieces/Coin" is
// <content>/Pieces/Coin.json).
//
// Look-up order: what code provided under the path (art and sound are made by
// code, not stored), then what was loaded before (each file is read and parsed
// once), then the file. A missing resource is nullptr and no error; a malformed
// file is logged once with the file and the place, and gives nullptr too.
//
// Ownership: the cache shares what it hands out; Unload drops the cache's
// share, never an object still held elsewhere. The content folder, the cache
// and what is provided are state of the run (engine_context.h): they go with
// the engine. Loaders are kept for the process.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Template;

class Resources {
 public:
  // Where resource files live. Forgets what was loaded from the previous folder.
  static void SetContentDirectory(std::filesystem::path directory);
  static const std::filesystem::path& contentDirectory();

  // A template by path, or nullptr.
  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  // A data asset of a registered type (see data_asset_registry.h), a template,
  // an object of a type with a loader, or a provided object of type T; nullptr
  // when there is none.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadErased(path, typeid(T), nullptr));
  }
  // Every T stored under a path, in stored order (sprite sets); empty when none.
  template <class T>
  static std::vector<T> LoadAll(std::string_view path);

  // Reads files of a type that has its own format (not a registered record):
  // `load(document, file, error)` returns the object, or nullptr with a message
  // naming the file and the place.
  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(const nlohmann::json&, const std::string&, std::string&)>;
  template <class T>
  static void RegisterLoader(Loader<T> load) {
    RegisterLoaderErased(typeid(T), [load = std::move(load)](const nlohmann::json& document, const std::string& file,
                                                             std::string& error) -> std::shared_ptr<void> {
      return std::const_pointer_cast<T>(load(document, file, error));
    });
  }

  // Code-made resources, found before files. Providing again replaces.
  template <class T>
  static void Provide(std::string path, std::shared_ptr<T> object) {
    auto mutableObject = std::const_pointer_cast<std::remove_const_t<T>>(std::move(object));
    ProvideErased(std::move(path), typeid(T), std::static_pointer_cast<void>(std::move(mutableObject)));
  }
  template <class T>
  static void ProvideAll(std::string path, std::vector<T> objects) {
    ProvideListErased(std::move(path), typeid(T), std::make_shared<std::vector<T>>(std::move(objects)));
  }
  // Forgets what is provided or loaded under exactly this path.
  static void Unload(std::string_view path);
  // Forgets everything provided and loaded.
  static void UnloadAll();

  // Load without the type: `whyNot` (if given) tells why the result is nullptr.
  static std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type, std::string* whyNot);

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const nlohmann::json&, const std::string&, std::string&)>;
  static void RegisterLoaderErased(std::type_index type, ErasedLoader load);
  static void ProvideErased(std::string path, std::type_index type, std::shared_ptr<void> object);
  static void ProvideListErased(std::string path, std::type_index type, std::shared_ptr<void> list);
  static std::shared_ptr<void> FindList(std::string_view path, std::type_index type);
};

template <class T>
std::vector<T> Resources::LoadAll(std::string_view path) {
  if (auto list = FindList(path, typeid(T))) return *std::static_pointer_cast<std::vector<T>>(list);
  if (auto one = LoadErased(path, typeid(T), nullptr)) return {*std::static_pointer_cast<T>(one)};
  return {};
}

}  // namespace engine
