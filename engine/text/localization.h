// Localized texts: terms (short keys such as "k_yes") with one text per
// language, loaded from JSON files, looked up in the current language with
// English as the fallback.
//
// Files: one JSON file per language in a folder, named by its language code
// ("en.json", "de.json"); the file holds one object of term -> text:
//   { "k_yes": "Ja", "m_multiplier": "Bonus x{PARAM}" }
// An empty text counts as missing, so an untranslated term shows English.
//
// Parameters: a text may hold named parameters written {NAME}, where NAME is
// letters, digits and underscores. "{{" and "}}" write a literal brace. A
// parameter that is not given, or a brace that does not form {NAME}, stays in
// the text as written.
//
// Lookup order: current language, then English ("en"), then the term itself
// (logged once per term as a warning).
//
// The texts, the language and the listeners are state of the run
// (engine_context.h): a new engine starts with none, in the system's
// language. Main thread only. Loading or changing the language raises
// Version() and calls the listeners so labels can refresh.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

// One named parameter to fill into a text. With localizeValue the value is
// looked up as a term first and its text is inserted when the term is known.
struct LocalizationParam {
  std::string name;
  std::string value;
  bool localizeValue = false;
};

class Localization {
 public:
  using Listener = std::function<void()>;

  static constexpr std::string_view kFallbackLanguage = "en";

  // --- Loading ---------------------------------------------------------------
  // Loads every "*.json" file of the folder, in name order; the file name
  // (without ".json") is the language. Returns false when the folder is missing
  // or any file was bad; good files are kept either way.
  static bool LoadFolder(const std::filesystem::path& folder);
  // Loads one file into the language named by its file name.
  static bool LoadFile(const std::filesystem::path& file);
  // Adds the terms of a JSON text to a language; source names the text in
  // error messages. Later texts of a term replace earlier ones.
  static bool LoadText(std::string_view language, std::string_view json, std::string_view source);
  // Forgets every term and every warning given; the language stays.
  static void Clear();

  // --- Language --------------------------------------------------------------
  // Sets the current language; accepts a code ("de") or a locale ("de_DE.UTF-8").
  // A language without texts shows English.
  static void SetLanguage(std::string_view languageOrLocale);
  static const std::string& Language();
  // The language of the system locale (LC_ALL, LC_MESSAGES, LANG), or English.
  static std::string SystemLanguage();
  // The language of the first non-empty of the three locale variables, as
  // POSIX picks them; "C", "POSIX" or nothing set give English.
  static std::string LanguageFromLocale(std::string_view lcAll, std::string_view lcMessages,
                                        std::string_view lang);
  // Language code of one locale name: "de_DE.UTF-8" -> "de", "C" -> "".
  static std::string ParseLocale(std::string_view locale);

  // --- Lookup ----------------------------------------------------------------
  // Text of the term in the current language, else English; else the term
  // itself, with one warning per term.
  static std::string Get(std::string_view term);
  // Text of the term, or nullptr when no language has it; never logs. The
  // pointer lasts until the next load or Clear.
  static const std::string* Find(std::string_view term);
  static bool Has(std::string_view term) { return Find(term) != nullptr; }
  // Get(term) with its parameters filled.
  static std::string Format(std::string_view term, std::span<const LocalizationParam> params);
  static std::string Format(std::string_view term, std::initializer_list<LocalizationParam> params) {
    return Format(term, std::span<const LocalizationParam>(params.begin(), params.size()));
  }
  // Fills parameters into a text that is already looked up.
  static std::string Fill(std::string_view text, std::span<const LocalizationParam> params);
  // The same into `out`, replacing what it held: a label that keeps its
  // buffer rebuilds its text without allocating once the buffer is large enough.
  // `out` may be neither `text` nor a parameter's value.
  static void FormatInto(std::string& out, std::string_view term, std::span<const LocalizationParam> params);
  static void FillInto(std::string& out, std::string_view text, std::span<const LocalizationParam> params);

  // --- Change notification ---------------------------------------------------
  // Raised by every load, Clear and change of language.
  static uint64_t Version();
  // Calls the listener after each change; the connection ends it when it goes.
  [[nodiscard]] static Connection Listen(Listener listener);

 private:
  static void Changed();
};

}  // namespace engine
