/*
 * Builds the text of a label only when it is asked for. The setters mark it dirty when a value
 * really differs; Text() checks that mark and the version of Localization, then either points at
 * the loaded string or fills its own buffer.
 */
#include "engine/text/localized_text.h"

#include <algorithm>

namespace engine {

void LocalizedText::SetTerm(std::string_view term) {
  if (term == term_) return;
  term_ = term;
  dirty_ = true;
}

void LocalizedText::SetParam(std::string_view name, std::string_view value, bool localizeValue) {
  auto it = std::find_if(params_.begin(), params_.end(),
                         [name](const LocalizationParam& p) { return p.name == name; });
  if (it == params_.end()) {
    params_.push_back({std::string(name), std::string(value), localizeValue});
    dirty_ = true;
  } else if (it->value != value || it->localizeValue != localizeValue) {
    it->value = value;
    it->localizeValue = localizeValue;
    dirty_ = true;
  }
}

void LocalizedText::RemoveParam(std::string_view name) {
  if (std::erase_if(params_, [name](const LocalizationParam& p) { return p.name == name; }) > 0) {
    dirty_ = true;
  }
}

void LocalizedText::ClearParams() {
  if (params_.empty()) return;
  params_.clear();
  dirty_ = true;
}

const std::string& LocalizedText::Text() {
  // loaded_ goes first because text_ may still hold an older filled text.
  if (!NeedsRefresh()) return loaded_ != nullptr ? *loaded_ : text_;
  builtVersion_ = Localization::Version();
  dirty_ = false;
  // The old pointer may lead to a string that a load or Clear has destroyed, so it is dropped
  // unread before the new lookup.
  loaded_ = nullptr;
  const std::string* found = term_.empty() ? nullptr : Localization::Find(term_);
  // Braces may need unescaping ("{{"), so only a text without any is shown as it stands.
  if (found != nullptr && params_.empty() && found->find_first_of("{}") == std::string::npos) {
    loaded_ = found;
    return *loaded_;
  }
  if (term_.empty()) {
    text_.clear();
  } else {
    Localization::FormatInto(text_, term_, params_);
  }
  return text_;
}

}  // namespace engine
