/*
 * Ties four widget types to the type names that authored JSON uses for them. AnimationButton has a
 * hand-written reader that goes through its setters, while the other three list their member names
 * in the registration macro.
 */
#include "game/ui/widgets/widget_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
#include "engine/ui/graphic.h"
#include "game/ui/widgets/animation_button.h"
#include "game/ui/widgets/ui_hand_animation.h"
#include "game/ui/widgets/ui_rotate.h"
#include "game/ui/widgets/ui_sunbrust.h"

using engine::ComponentRegistry;
using engine::FieldReader;

void RegisterWidgetComponents() {
  ComponentRegistry::Register<AnimationButton>("AnimationButton", [](FieldReader& r, AnimationButton& b) {
    // The standard button's fields.
    bool interactable = b.interactable();
    engine::Graphic* target = b.targetGraphic();
    r.Field("interactable", interactable).Field("targetGraphic", target);
    // A failed read leaves before either setter runs, so a bad entry changes neither value on the
    // button.
    if (r.failed()) return;
    b.SetInteractable(interactable);
    if (r.Has("targetGraphic")) b.SetTargetGraphic(target);
  });
  ENGINE_REGISTER_COMPONENT(UIHandAnimation, moveRange, moveTime);
  ENGINE_REGISTER_COMPONENT(UISunbrust, rotateSpeed, fadeSpeed);
  ENGINE_REGISTER_COMPONENT(UIRotate, rotateAxis, speed);
}
