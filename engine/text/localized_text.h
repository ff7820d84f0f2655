// A term with its parameter values, turned into the text to show. A text
// label owns one and asks for Text() when it draws; the text is rebuilt only
// after the term, a parameter or the loaded texts or language changed, so an
// unchanged label costs a comparison per frame and allocates nothing. A term
// without parameters shows the loaded text itself, not a copy: a label made
// in play allocates nothing for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/localization.h"

namespace engine {

class LocalizedText {
 public:
  LocalizedText() = default;
  explicit LocalizedText(std::string term) : term_(std::move(term)) {}

  // An empty term shows an empty text (a label not yet given a term).
  void SetTerm(std::string_view term);
  const std::string& Term() const { return term_; }

  // Sets or replaces a named parameter; with localizeValue the value is shown
  // as the text of the term it names, when there is such a term.
  void SetParam(std::string_view name, std::string_view value, bool localizeValue = false);
  // Removes one parameter; the text then shows {name} as written.
  void RemoveParam(std::string_view name);
  void ClearParams();
  const std::vector<LocalizationParam>& Params() const { return params_; }

  // The final text in the current language.
  const std::string& Text();
  // True when the next Text() will rebuild (something changed since the last).
  bool NeedsRefresh() const { return dirty_ || builtVersion_ != Localization::Version(); }

 private:
  std::string term_;
  std::vector<LocalizationParam> params_;
  // Cache of the last text and the facility version it was built at; the
  // loaded text itself when nothing had to be filled in (valid while the
  // version stands).
  std::string text_;
  const std::string* loaded_ = nullptr;
  uint64_t builtVersion_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
