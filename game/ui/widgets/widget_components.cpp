#include "game/ui/widgets/widget_components.h"

#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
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
    if (r.failed()) return;
    b.SetInteractable(interactable);
    if (r.Has("targetGraphic")) b.SetTargetGraphic(target);
  });
  ComponentRegistry::Register<UIHandAnimation>("UIHandAnimation", [](FieldReader& r, UIHandAnimation& c) {
    r.Field("moveRange", c.moveRange).Field("moveTime", c.moveTime);
  });
  ComponentRegistry::Register<UISunbrust>("UISunbrust", [](FieldReader& r, UISunbrust& c) {
    r.Field("rotateSpeed", c.rotateSpeed).Field("fadeSpeed", c.fadeSpeed);
  });
  ComponentRegistry::Register<UIRotate>("UIRotate", [](FieldReader& r, UIRotate& c) {
    r.Field("rotateAxis", c.rotateAxis).Field("speed", c.speed);
  });
}
