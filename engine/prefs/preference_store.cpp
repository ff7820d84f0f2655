#include "engine/prefs/preference_store.h"

#include "engine/core/json_error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/io/durable_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string Quoted(const std::filesystem::path& file) {
  std::string quoted(1, '"');  // built step by step: g++ 12 misreports "literal" + string&& at -O2
  quoted += file.string();
  quoted += '"';
  return quoted;
}

bool FitsInt(const Json& value) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  }
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  }
  return false;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;
  } else {
    it->second = value;
  }
  dirty_ = true;
}

bool PreferenceStore::HasKey(std::string_view key) {
  EnsureLoaded();
  return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  EnsureLoaded();
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  EnsureLoaded();
  if (file_.empty()) {
    if (!warnedMemoryOnly_) Log::Warning("Preferences: no preference file is open; values are kept in memory only");
    warnedMemoryOnly_ = true;
    return false;
  }
  if (!dirty_ && !damaged_) return true;

  Json object = Json::object();
  for (const auto& [key, value] : values_) object[key] = value;
  // A key that is not valid UTF-8 is written with replacement characters
  // rather than failing the whole save.
  std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

  if (damaged_) {
    // Keep the unreadable file for inspection instead of destroying it.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (!ec) Log::Info("Preferences: kept the damaged file as " + Quoted(aside));
  }
  std::string error;
  if (!WriteFileDurably(file_, text, error)) {
    Log::Error("Preferences: could not save " + Quoted(file_) + " (" + error + ")");
    return false;
  }
  dirty_ = false;
  damaged_ = false;
  return true;
}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  if (!file_.empty()) Load();
}

void PreferenceStore::Load() {
  std::error_code ec;
  auto status = std::filesystem::status(file_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (status.type() != std::filesystem::file_type::regular) {
    Log::Warning("Preferences: " + Quoted(file_) + " is not a regular file; using no stored values");
    damaged_ = true;
    return;
  }

  std::ifstream in(file_, std::ios::binary);
  std::ostringstream buffer;
  if (in) buffer << in.rdbuf();
  if (!in || in.bad()) {
    Log::Warning("Preferences: could not read " + Quoted(file_) + "; using no stored values");
    return;
  }
  std::string text = std::move(buffer).str();

  auto reject = [&](const std::string& place, const std::string& reason) {
    Log::Warning("Preferences: " + Quoted(file_) + " is damaged at " + place + ": " + reason +
                 "; using no stored values, the next save replaces it");
    damaged_ = true;
  };

  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    {
      TextPosition at = ParseErrorPosition(text, e.byte);
      reject("line " + std::to_string(at.line) + ", column " + std::to_string(at.column), JsonErrorReason(e.what()));
    }
    return;
  }
  if (!root.is_object()) {
    reject("the top level", std::string("expected an object of integers, found ") + root.type_name());
    return;
  }
  std::map<std::string, int, std::less<>> values;
  for (const auto& [key, value] : root.items()) {
    if (!FitsInt(value)) {
      std::string found = value.is_number() ? "a number that is not a 32-bit integer" : value.type_name();
      reject("key \"" + key + "\"", "expected a 32-bit integer, found " + found);
      return;
    }
    values.emplace(key, value.get<int>());
  }
  values_ = std::move(values);
}

}  // namespace engine
