// A text label: a text, a font size (canvas units), a colour and an alignment.
//
// A label either shows a text it was given, or a localized term with its
// parameters (engine/text/localized_text.h), refreshed when the term, a
// parameter, the loaded texts or the language change. Setting a plain text
// drops the term; setting a term replaces the plain text.
//
// A label that shrinks to fit is drawn, when its text is wider than its
// rectangle, at the largest size that fits the rectangle's width (never above
// its font size); without it the text runs over the rectangle's sides.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/localized_text.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  // Labels let touches through by default: the button or panel under them
  // catches them.
  Text() : Graphic(false) {}

  // The text shown now (the localized one when a term is set).
  const std::string& text();
  void SetText(std::string_view text);

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool shrinkToFit() const { return shrinkToFit_; }
  void SetShrinkToFit(bool shrink);

  // Localization.
  bool HasTerm() const { return localized_; }
  const std::string& term() const { return terms_.Term(); }
  void SetTerm(std::string_view term);
  // Fills a named parameter of the term; with localizeValue the value is
  // itself looked up as a term.
  void SetParam(std::string_view name, std::string_view value, bool localizeValue = false);
  // True when the localized text will be rebuilt the next time it is read.
  bool NeedsRefresh() const { return localized_ && terms_.NeedsRefresh(); }

  void Describe(UiDrawItem& item, float pixelsPerUnit) override;

 private:
  std::string text_;
  LocalizedText terms_;
  bool localized_ = false;
  float fontSize_ = 36.0f;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  bool shrinkToFit_ = false;
};

}  // namespace engine
