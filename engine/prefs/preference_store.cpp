#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/headroom.h"
#include "engine/core/log.h"
#include "engine/io/keep_aside.h"
#include "engine/io/regular_file.h"
#include "engine/prefs/preference_text.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& file) {
  std::string quoted(1, '"');  // built step by step: g++ 12 misreports "literal" + string&& at -O2
  quoted += file.string();
  quoted += '"';
  return quoted;
}

// "Preferences: <file>: ", the head of a message about the file's content.
std::string Named(const std::filesystem::path& file) {
  std::string named = "Preferences: ";
  named += file.string();
  named += ": ";
  return named;
}

// Settings are a few dozen bytes; a file far larger is not ours.
constexpr size_t kMaxFileSize = 1 << 20;

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : writer_(std::move(file)) {}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  EnsureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() && !spare_.empty()) {
    // A spare whose key has room, if any (a deleted key's may be short).
    auto roomy = std::find_if(spare_.begin(), spare_.end(),
                              [&](const PreferenceValues::node_type& e) { return e.key().capacity() >= key.size(); });
    if (roomy == spare_.end()) roomy = spare_.end() - 1;
    PreferenceValues::node_type entry = std::move(*roomy);
    spare_.erase(roomy);
    entry.key().assign(key);
    entry.mapped() = value;
    values_.insert(std::move(entry));
  } else if (it == values_.end()) {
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
  if (spare_.size() < spare_.capacity()) {
    spare_.push_back(values_.extract(it));
  } else {
    values_.erase(it);
  }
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
  if (File().empty()) {
    if (!warnedMemoryOnly_) Log::Warning("Preferences: no preference file is open; values are kept in memory only");
    warnedMemoryOnly_ = true;
    return false;
  }
  if (!dirty_ && !damaged_) return true;

  if (damaged_) {
    // Keep the unreadable file (or whatever stands in its place) for
    // inspection instead of destroying it; an earlier kept one stays too.
    std::string error;
    if (auto aside = KeepAside(File(), error)) {
      Log::Info("Preferences: kept the damaged file as " + Quoted(*aside));
    } else if (std::error_code ec; std::filesystem::symlink_status(File(), ec).type() !=
                                       std::filesystem::file_type::not_found) {
      ReportSaveFailure(error);  // never written over: it stays until it can be kept
      return false;
    }
  }
  std::string error;
  WritePreferenceText(values_, text_);
  if (!writer_.Write(text_, error)) {
    ReportSaveFailure(error);
    return false;
  }
  dirty_ = false;
  damaged_ = false;
  lastSaveError_.clear();
  return true;
}

void PreferenceStore::KeepHeadroom() {
  EnsureLoaded();
  spare_.reserve(kSpareKeys);
  PreferenceValues made;
  while (spare_.size() < kSpareKeys) {
    made.emplace(std::string(kSpareKeyLength, '-'), 0);
    spare_.push_back(made.extract(made.begin()));
  }
  // The longest text a key can give is six bytes a byte (control characters
  // escaped), and the rest of an entry fits in 20.
  std::size_t longest = 8 + kSpareKeys * (6 * kSpareKeyLength + 20);
  for (const auto& entry : values_) longest += 6 * entry.first.size() + 20;
  KeepRoomFor(text_, longest);
}

void PreferenceStore::ReportSaveFailure(const std::string& error) {
  // Said once: a run whose every pause fails the same way logs it one time.
  if (error == lastSaveError_) return;
  lastSaveError_ = error;
  Log::Error("Preferences: could not save " + Quoted(File()) + " (" + error + "); the settings stay in memory");
}

void PreferenceStore::EnsureLoaded() {
  if (loaded_) return;
  loaded_ = true;
  if (!File().empty()) Load();
}

void PreferenceStore::Load() {
  RegularFileRead read = ReadRegularFile(File(), kMaxFileSize);
  if (read.status == RegularFileRead::Status::Missing) return;
  if (read.status == RegularFileRead::Status::Refused) {
    Log::Warning("Preferences: " + read.error + "; using no stored values, the next save replaces it");
    damaged_ = true;
    return;
  }
  PreferenceText text = ReadPreferenceText(read.bytes);
  if (!text.fileProblem.empty()) {
    Log::Warning(Named(File()) + text.fileProblem + "; the file is damaged: using no stored values, the next save "
                 "replaces it");
    damaged_ = true;
    return;
  }
  if (!text.keyProblems.empty()) {
    // Only the faulty entries are dropped; their keys read as their defaults.
    constexpr size_t kListed = 5;
    std::string list;
    for (size_t i = 0; i < text.keyProblems.size() && i < kListed; ++i) list += (i ? "; " : "") + text.keyProblems[i];
    if (text.keyProblems.size() > kListed) list += "; and " + std::to_string(text.keyProblems.size() - kListed) + " more";
    Log::Warning(Named(File()) + list +
                 "; those keys use their defaults, the other values are kept, the next save replaces the file");
    damaged_ = true;
  }
  values_ = std::move(text.values);
}

}  // namespace engine
