#include "game/ui/finish_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "game/ui/ui_finish.h"
#include "game/ui/widgets/widget_components.h"

void RegisterFinishComponents() {
  RegisterWidgetComponents();  // the panel's buttons and sunburst
  engine::ComponentRegistry::Register<UIFinish>("UIFinish", [](engine::FieldReader& r, UIFinish& c) {
    r.Field("winGroup", c.winGroup)
        .Field("failGroup", c.failGroup)
        .Field("coinText", c.coinText)
        .Field("multiplierText", c.multiplierText)
        .Field("winText", c.winText)
        .Field("failText", c.failText)
        .Field("nextButton", c.nextButton)
        .Field("skipButton", c.skipButton)
        .Field("retryButton", c.retryButton)
        .Field("winMessageKey", c.winMessageKey);
  });
}
