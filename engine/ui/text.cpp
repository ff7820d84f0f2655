/*
 * Chooses between a plain string and a localized term, and describes the result for drawing.
 * Changes raise the UI's look counter, which makes the canvases rebuild their draw list.
 */
#include "engine/ui/text.h"

namespace engine {

const std::string& Text::text() { return localized_ ? terms_.Text() : text_; }

void Text::SetText(std::string_view text) {
  // The shortcut holds only for a plain label: under a term, text_ may still hold an older string
  // equal to the new one, and the term must be dropped regardless.
  if (!localized_ && text == text_) return;
  if (localized_) {
    localized_ = false;
    terms_.SetTerm({});
    terms_.ClearParams();
  }
  text_.assign(text);
  UiChanges::Look();
}

void Text::SetFontSize(float size) { UiChanges::SetLook(fontSize_, size); }

void Text::SetAlignment(TextAnchor alignment) { UiChanges::SetLook(alignment_, alignment); }

void Text::SetShrinkToFit(bool shrink) { UiChanges::SetLook(shrinkToFit_, shrink); }

void Text::SetTerm(std::string_view term) {
  localized_ = true;
  terms_.SetTerm(term);
  UiChanges::Look();
}

void Text::SetParam(std::string_view name, std::string_view value, bool localizeValue) {
  localized_ = true;
  terms_.SetParam(name, value, localizeValue);
  UiChanges::Look();
}

void Text::Describe(UiDrawItem& item, float pixelsPerUnit) {
  item.kind = UiDrawKind::Text;
  item.text = text();
  item.fontSize = fontSize_ * pixelsPerUnit;
  item.alignment = alignment_;
  item.fit = shrinkToFit_ ? UiTextFit::ShrinkToWidth : UiTextFit::Overflow;
}

}  // namespace engine
