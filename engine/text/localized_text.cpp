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
  if (!NeedsRefresh()) return text_;
  text_ = term_.empty() ? std::string() : Localization::Format(term_, params_);
  builtVersion_ = Localization::Version();
  dirty_ = false;
  return text_;
}

}  // namespace engine
