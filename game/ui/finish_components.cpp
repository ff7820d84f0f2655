/*
 * Registers the finish panel's component with its fields, after the widget components its
 * templates are built from, so that templates and scenes can name them.
 */
#include "game/ui/finish_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
#include "game/ui/ui_finish.h"
#include "game/ui/widgets/widget_components.h"

void RegisterFinishComponents() {
  RegisterWidgetComponents();  // the panel's buttons and sunburst
  ENGINE_REGISTER_COMPONENT(UIFinish, winGroup, failGroup, coinText, multiplierText, winText, failText, nextButton,
                            skipButton, retryButton, winMessageKey);
}
