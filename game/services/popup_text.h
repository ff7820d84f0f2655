// A popup label's term; a label missing from the layout is skipped.
#pragma once

#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/text.h"

inline void SetTerm(const engine::Ref<engine::Text>& label, std::string_view term) {
  if (engine::Text* text = label.get()) text->SetTerm(term);
}
