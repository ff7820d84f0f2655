/*
 * Keeps the text tables of the running engine and answers lookups from them. Loading narrows from
 * a folder to a file to one JSON text, whose terms are merged into the table of its language code.
 * Lookups try the current language and then English, and the fill functions copy the found text
 * while replacing its {NAME} parts. These steps share one state object taken from the engine
 * context. A load that gets as far as the table, a Clear and a real change of language all end in
 * Changed(), which tells holders of looked-up texts to ask again.
 */
#include "engine/text/localization.h"

#include "engine/core/engine_context.h"
#include "engine/core/json_text.h"
#include "engine/resource/content_files.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// [SECTION] State

struct StringHash {
  using is_transparent = void;
  // Together with is_transparent and std::equal_to<> this lets find() take a string_view without
  // building a std::string. It works because the standard gives a string and a view of the same
  // characters the same hash.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using TermTable = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

// State of the run: a new engine starts with no texts, in the system's language.
// Versions are never given twice in a run of the program, not even by two
// engines: a label that points at a text of the tables never takes another
// engine's tables for its own.
uint64_t NextVersion() {
  // Counting starts at 1, so 0 stays free: a LocalizedText starts with builtVersion_ 0 and so
  // never matches a real version. Relaxed order is enough, since only the uniqueness of the number
  // matters.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

struct LocalizationState {
  // Texts: language code -> term -> text.
  std::map<std::string, TermTable, std::less<>> languages;
  std::string language = Localization::SystemLanguage();
  // Terms already reported as missing, so each is logged once.
  std::set<std::string, std::less<>> warned;
  // Change notification.
  uint64_t version = NextVersion();
  Event<Localization> changed;
};

LocalizationState& ContextLocalizationState() { return EngineContext::CurrentState<LocalizationState>(); }

// Gives null for an unknown language, an unknown term and an empty text alike, so Find moves on to
// English in each case. The result points into the table itself, not at a copy.
const std::string* FindIn(const LocalizationState& state, std::string_view language,
                          std::string_view term) {
  auto lang = state.languages.find(language);
  if (lang == state.languages.end()) return nullptr;
  auto it = lang->second.find(term);
  if (it == lang->second.end() || it->second.empty()) return nullptr;
  return &it->second;
}

// Changes ASCII letters only. Unlike std::tolower it does not depend on the C locale and takes
// negative char values.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// [SECTION] Loading

bool Localization::LoadFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Error("Localization: folder \"" + folder.string() + "\" not found; terms show as their names");
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A folder or FIFO so named is reported by LoadFile, not skipped in silence.
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory order is unspecified, and two files can feed one language. Sorted, "en-GB.json"
  // comes before "en.json"; both load as "en", so the texts of "en.json" win on every machine.
  std::sort(files.begin(), files.end());
  bool ok = !error;
  if (error) Log::Error("Localization: cannot list \"" + folder.string() + "\": " + error.message());
  // LoadFile stands left of && so that it runs even when ok is already false; the other way round
  // the first bad file would stop the rest from loading.
  for (const auto& file : files) ok = LoadFile(file) && ok;
  return ok;
}

bool Localization::LoadFile(const std::filesystem::path& file) {
  std::string text;
  std::string error;
  // An empty error after a failed read is taken to mean that the file does not exist; otherwise
  // the reader's own message is logged.
  if (ReadContentFile(file, file.string(), text, error) != ContentFileStatus::Found) {
    Log::Error("Localization: " + (error.empty() ? file.string() + ": no such file" : error) + "; file skipped");
    return false;
  }
  return LoadText(file.stem().string(), text, file.string());
}

// The language code, the JSON syntax and the outer object are checked before the table is touched,
// so a text that fails there changes nothing and notifies nobody. Past that point errors count per
// term: a value that is not a string is skipped, the others are kept and the result is false.
bool Localization::LoadText(std::string_view language, std::string_view json, std::string_view source) {
  std::string code = ParseLocale(language);
  if (code.empty()) {
    Log::Error("Localization: " + std::string(source) + ": \"" + std::string(language) +
               "\" is not a language code; file skipped");
    return false;
  }
  nlohmann::json root;
  JsonTextError failure;
  if (!ParseJsonText(json, root, failure)) {
    Log::Error("Localization: " + failure.Message(source) + "; file skipped");
    return false;
  }
  const JsonPlace top;
  if (!root.is_object()) {
    const std::string what = std::string("expected an object of term to text, found ") + JsonKind(root);
    Log::Error("Localization: " + PlacedMessage(source, top, what) + "; file skipped");
    return false;
  }
  bool ok = true;
  TermTable& table = ContextLocalizationState().languages[code];
  for (const auto& [term, text] : root.items()) {
    if (!text.is_string()) {
      const std::string what = std::string("expected a string, found ") + JsonKind(text);
      Log::Error("Localization: " + PlacedMessage(source, JsonPlace(top, term), what) + "; term skipped");
      ok = false;
      continue;
    }
    // Replacing a text can free the characters an earlier Find result led to, which is why
    // Changed() must follow the loop.
    table[term] = text.get<std::string>();
  }
  // Runs even when ok is false, because good terms of the same text may have been stored.
  Changed();
  return ok;
}

void Localization::Clear() {
  LocalizationState& state = ContextLocalizationState();
  // Destroys the strings that Find has handed out; holders learn of it through the new version.
  state.languages.clear();
  state.warned.clear();
  Changed();
}

// [SECTION] Language

void Localization::SetLanguage(std::string_view languageOrLocale) {
  LocalizationState& state = ContextLocalizationState();
  std::string code = ParseLocale(languageOrLocale);
  if (code.empty()) code = kFallbackLanguage;
  // Compares codes, not locales: going from "de_DE" to "de_AT" gives "de" both times, so no
  // listener is called and no label rebuilds.
  if (code == state.language) return;
  state.language = std::move(code);
  Changed();
}

const std::string& Localization::Language() { return ContextLocalizationState().language; }

std::string Localization::SystemLanguage() {
  auto read = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a string_view must not be built from null;
    // unset and empty are treated the same.
    return value ? std::string_view(value) : std::string_view();
  };
  return LanguageFromLocale(read("LC_ALL"), read("LC_MESSAGES"), read("LANG"));
}

std::string Localization::LanguageFromLocale(std::string_view lcAll, std::string_view lcMessages,
                                             std::string_view lang) {
  for (std::string_view locale : {lcAll, lcMessages, lang}) {
    if (locale.empty()) continue;
    std::string code = ParseLocale(locale);
    // The first variable that is set decides, even when it names no language: LC_ALL "C" with LANG
    // "de_DE.UTF-8" gives "en", not "de".
    return code.empty() ? std::string(kFallbackLanguage) : code;
  }
  return std::string(kFallbackLanguage);
}

std::string Localization::ParseLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; a dash also ends the language.
  size_t end = locale.find_first_of("_-.@");
  // Without a separator end is npos and substr takes the whole name, so a plain "de" passes too.
  // "PT-br" is cut to "PT" and returned as "pt", while "e1" has a valid length but fails the
  // letter check below.
  std::string_view head = locale.substr(0, end);
  if (head.size() < 2 || head.size() > 3) return {};  // "C", "POSIX", "" and the like
  std::string code;
  for (char c : head) {
    char lower = Lower(c);
    if (lower < 'a' || lower > 'z') return {};
    code += lower;
  }
  return code;
}

// [SECTION] Lookup

const std::string* Localization::Find(std::string_view term) {
  const LocalizationState& state = ContextLocalizationState();
  if (const std::string* text = FindIn(state, state.language, term)) return text;
  return FindIn(state, kFallbackLanguage, term);
}

std::string Localization::Get(std::string_view term) {
  if (const std::string* text = Find(term)) return *text;
  LocalizationState& state = ContextLocalizationState();
  // Checked first so that a repeated miss does not build another string for the set.
  if (!state.warned.contains(term)) {
    state.warned.emplace(term);
    Log::Warning("Localization: no text for term \"" + std::string(term) + "\" in any language");
  }
  return std::string(term);
}

std::string Localization::Format(std::string_view term, std::span<const LocalizationParam> params) {
  std::string out;
  FormatInto(out, term, params);
  return out;
}

std::string Localization::Fill(std::string_view text, std::span<const LocalizationParam> params) {
  std::string out;
  FillInto(out, text, params);
  return out;
}

void Localization::FormatInto(std::string& out, std::string_view term, std::span<const LocalizationParam> params) {
  // Fills straight from the table's string, without the copy Get would return. Get is called only
  // for a missing term, to log the warning and supply the term's name, which then goes through the
  // same filling.
  if (const std::string* text = Find(term)) {
    FillInto(out, *text, params);
  } else {
    FillInto(out, Get(term), params);
  }
}

void Localization::FillInto(std::string& out, std::string_view text, std::span<const LocalizationParam> params) {
  // The buffer is emptied before text is read, so the two must not share storage. One pass
  // follows, and inserted values are not scanned again: a value holding "{X}" appears as written.
  // With N = 5, "x{{{N}}}" becomes "x{" from the doubled brace, then "x{5", then "x{5}".
  out.clear();
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = i + 1;
      while (close < text.size() && IsNameChar(text[close])) ++close;
      // The name must be closed by '}' and hold at least one character, so "{}", "{A B}" and an
      // unclosed "{A" fail here. These, and names without a parameter, fall through: only the '{'
      // is copied and the scan goes on with the next character.
      if (close < text.size() && text[close] == '}' && close > i + 1) {
        std::string_view name = text.substr(i + 1, close - i - 1);
        auto param = std::find_if(params.begin(), params.end(),
                                  [name](const LocalizationParam& p) { return p.name == name; });
        if (param != params.end()) {
          // Find rather than Get, so a value that is no known term is inserted as it is, without a
          // warning.
          const std::string* localized = param->localizeValue ? Find(param->value) : nullptr;
          out += localized ? *localized : param->value;
          i = close + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
}

// [SECTION] Change notification

uint64_t Localization::Version() { return ContextLocalizationState().version; }

Connection Localization::Listen(Listener listener) { return ContextLocalizationState().changed.Connect(std::move(listener)); }

void Localization::Changed() {
  LocalizationState& state = ContextLocalizationState();
  // The new version must be in place before the listeners run. A listener that calls
  // LocalizedText::Text() would otherwise see the old version and get its cached text, perhaps
  // through a pointer to a destroyed string.
  state.version = NextVersion();
  state.changed.Invoke();
}

}  // namespace engine
