/*
 * Teaches the content reader how to fill each engine component from JSON, by registering a type
 * name together with a function that copies keys of the document onto a live component. Plain
 * public members go through the member macros, while state kept behind accessors goes through
 * Property or NamedEnum, which call a setter only for a key that is present and was read without
 * error. The registered functions run later, when content is read, so nothing is parsed at
 * start-up. Errors are reported through the FieldReader instead of being thrown or returned here.
 * The last step registers a loader that turns a JSON document into an AnimatorController, the
 * resource type the Animator's "controller" field asks for.
 */
#include "engine/loop/engine_components.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "engine/resource/component_registry.h"
#include "engine/resource/field_traits.h"
#include "engine/resource/member_fields.h"
#include "engine/resource/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/paged_scroll_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// A field kept behind a setter: read over the current value, then set when
// the key is present and read without error.
template <class V, class Set>
void Property(FieldReader& r, std::string_view key, V current, Set set) {
  // An absent key ends here without calling the setter, so the component keeps its value and no
  // side effect of the setter is triggered.
  if (!r.Has(key)) return;
  // `current` is this function's own copy, so whatever a failed read leaves in it never reaches
  // the component.
  r.Field(key, current);
  if (!r.failed()) set(current);
}

// An enum written by its name or its integer value.
template <class E, size_t N>
void NamedEnum(FieldReader& r, std::string_view key, const std::array<std::string_view, N>& names, E current,
               const std::function<void(E)>& set) {
  if (!r.Has(key)) return;
  // The raw JSON value is needed here because its type decides the path: a string is looked up by
  // name, anything else is read as an integer. The returns below leave only this lambda.
  r.With(key, [&](const nlohmann::json& value) {
    if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      for (size_t i = 0; i < N; ++i) {
        // The match is exact, letter case included, and the position in the array becomes the enum
        // value: "Radial" is found at index 1 and gives static_cast<FillMethod>(1).
        if (names[i] == text) {
          set(static_cast<E>(i));
          return;
        }
      }
      // Lists the accepted names in the error: "radial" for fillMethod gives "unknown value
      // 'radial' (one of Horizontal, Radial)".
      std::string known;
      for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
      r.Fail("unknown value '" + text + "' (one of " + known + ")");
      return;
    }
    int index = static_cast<int>(current);
    r.Value(value, index);
    // Stops before the range check, so a value that could not be read is not reported a second
    // time as out of range.
    if (r.failed()) return;
    // The negative test must come first, since a negative int cast to size_t would become a huge
    // number. With the two fill methods, 1 is accepted and 2 fails with "value 2 is out of range
    // 0..1".
    if (index < 0 || static_cast<size_t>(index) >= N) {
      r.Fail("value " + std::to_string(index) + " is out of range 0.." + std::to_string(N - 1));
      return;
    }
    set(static_cast<E>(index));
  });
}

// Positions must match the enumerators' integer values, because NamedEnum casts the index straight
// to the enum. The array length also sets the upper limit for values written as integers.
constexpr std::array<std::string_view, 2> kFillMethodNames{"Horizontal", "Radial"};
// Runs row by row from the top, three to a row, so index 4 is "MiddleCenter". Reordering it would
// silently change what alignment names mean.
constexpr std::array<std::string_view, 9> kTextAnchorNames{"UpperLeft",  "UpperCenter", "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter", "LowerRight"};

// Colour and touch catching, shared by images and labels.
void ReadGraphic(FieldReader& r, Graphic& g) {
  Property(r, "color", g.color(), [&](Color c) { g.SetColor(c); });
  Property(r, "raycastTarget", g.raycastTarget(), [&](bool b) { g.SetRaycastTarget(b); });
}

// [SECTION] World

void RegisterWorldComponents() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider", [](FieldReader& r, BoxCollider& c) {
    Property(r, "center", c.center(), [&](glm::vec3 v) { c.SetCenter(v); });
    Property(r, "size", c.size(), [&](glm::vec3 v) { c.SetSize(v); });
    Property(r, "isTrigger", c.isTrigger(), [&](bool b) { c.SetIsTrigger(b); });
  });
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](FieldReader& r, MeshRenderer& m) {
    ENGINE_READ_MEMBERS(r, m, mesh, castsShadow);
    Property(r, "material", m.sharedMaterial(), [&](std::shared_ptr<Material> mat) { m.SetSharedMaterial(mat); });
  });
  ENGINE_REGISTER_COMPONENT(Camera, fieldOfView, nearClipPlane, farClipPlane, backgroundColor, renderPostProcessing,
                            depth);
  ENGINE_REGISTER_COMPONENT(DirectionalLight, ambient);
  ENGINE_REGISTER_COMPONENT(AudioSource, clip, volume, loop, playOnAwake);
  ENGINE_REGISTER_COMPONENT(ParticleSystem, duration, looping, playOnAwake, emissionRate, burst, startLifetime,
                            startSpeed, startSize, endSizeScale, spreadAngle, gravity, startColor, maxParticles);
  ComponentRegistry::Register<Animator>("Animator", [](FieldReader& r, Animator& a) {
    // Starts empty instead of from the animator's present controller, so SetController is reached
    // only with a controller that was actually read.
    std::shared_ptr<const AnimatorController> controller;
    r.Field("controller", controller);
    if (!r.failed() && controller != nullptr) a.SetController(std::move(controller));
  });
  ComponentRegistry::Register<SkidMarks>("SkidMarks", [](FieldReader& r, SkidMarks& s) {
    Property(r, "color", s.color(), [&](Color c) { s.SetColor(c); });
  });
}

// [SECTION] UI

void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>("Canvas", [](FieldReader& r, Canvas& c) {
    Property(r, "referenceResolution", c.referenceResolution(), [&](glm::vec2 v) { c.SetReferenceResolution(v); });
    Property(r, "sortingOrder", c.sortingOrder(), [&](int v) { c.SetSortingOrder(v); });
  });
  ComponentRegistry::Register<RectTransform>("RectTransform", [](FieldReader& r, RectTransform& t) {
    // Setters run in the order of these lines, whatever the order of the keys in the document.
    Property(r, "anchorMin", t.anchorMin(), [&](glm::vec2 v) { t.SetAnchorMin(v); });
    Property(r, "anchorMax", t.anchorMax(), [&](glm::vec2 v) { t.SetAnchorMax(v); });
    Property(r, "pivot", t.pivot(), [&](glm::vec2 v) { t.SetPivot(v); });
    Property(r, "anchoredPosition", t.anchoredPosition(), [&](glm::vec2 v) { t.SetAnchoredPosition(v); });
    Property(r, "sizeDelta", t.sizeDelta(), [&](glm::vec2 v) { t.SetSizeDelta(v); });
  });
  ComponentRegistry::Register<UiImage>("UiImage", [](FieldReader& r, UiImage& i) {
    ReadGraphic(r, i);
    Property(r, "sprite", i.sprite(), [&](SpritePtr s) { i.SetSprite(std::move(s)); });
    Property(r, "fillAmount", i.fillAmount(), [&](float f) { i.SetFillAmount(f); });
    // The enum type is spelled out because a lambda cannot be deduced as a std::function; the
    // array length is still deduced.
    NamedEnum<FillMethod>(r, "fillMethod", kFillMethodNames, i.fillMethod(),
                          [&](FillMethod m) { i.SetFillMethod(m); });
  });
  ComponentRegistry::Register<Text>("Text", [](FieldReader& r, Text& t) {
    ReadGraphic(r, t);
    // The label's present string is not read back for either key. Property stops on an absent key,
    // so a document without "text" or "term" leaves that one untouched.
    Property(r, "text", std::string(), [&](const std::string& s) { t.SetText(s); });
    Property(r, "term", std::string(), [&](const std::string& s) { t.SetTerm(s); });
    Property(r, "fontSize", t.fontSize(), [&](float f) { t.SetFontSize(f); });
    NamedEnum<TextAnchor>(r, "alignment", kTextAnchorNames, t.alignment(),
                          [&](TextAnchor a) { t.SetAlignment(a); });
    Property(r, "shrinkToFit", t.shrinkToFit(), [&](bool v) { t.SetShrinkToFit(v); });
  });
  ComponentRegistry::Register<Button>("Button", [](FieldReader& r, Button& b) {
    Property(r, "interactable", b.interactable(), [&](bool v) { b.SetInteractable(v); });
    Property(r, "targetGraphic", b.targetGraphic(), [&](Graphic* g) { b.SetTargetGraphic(g); });
  });
  ComponentRegistry::Register<Slider>("Slider", [](FieldReader& r, Slider& s) {
    // Both ends go through one setter, so they are read together. The locals start from the
    // slider's present range, which lets a document name one end and keep the other: with a range
    // of 0 to 1, a lone "maxValue" of 5 gives SetRange(0, 5).
    float minValue = s.minValue();
    float maxValue = s.maxValue();
    r.Field("minValue", minValue).Field("maxValue", maxValue);
    if (!r.failed() && (r.Has("minValue") || r.Has("maxValue"))) s.SetRange(minValue, maxValue);
    Property(r, "wholeNumbers", s.wholeNumbers(), [&](bool v) { s.SetWholeNumbers(v); });
    Property(r, "interactable", s.interactable(), [&](bool v) { s.SetInteractable(v); });
    Property(r, "fillRect", s.fillRect(), [&](RectTransform* t) { s.SetFillRect(t); });
    Property(r, "fillImage", s.fillImage(), [&](UiImage* i) { s.SetFillImage(i); });
    Property(r, "handleRect", s.handleRect(), [&](RectTransform* t) { s.SetHandleRect(t); });
    // Stays last, so that the value is set with the range and whole-number mode of the same
    // document already in place.
    Property(r, "value", s.value(), [&](float v) { s.SetValueWithoutNotify(v); });
  });
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](FieldReader& r, CanvasGroup& g) {
    Property(r, "alpha", g.alpha(), [&](float v) { g.SetAlpha(v); });
    Property(r, "interactable", g.interactable(), [&](bool v) { g.SetInteractable(v); });
    Property(r, "blocksRaycasts", g.blocksRaycasts(), [&](bool v) { g.SetBlocksRaycasts(v); });
  });
  ComponentRegistry::Register<RectMask>("RectMask");
  ComponentRegistry::Register<GridLayout>("GridLayout", [](FieldReader& r, GridLayout& g) {
    ENGINE_READ_MEMBERS(r, g, columns, cellSize, spacing);
    // Checks the member after the read, so 0 or a negative count is reported against the "columns"
    // key. An earlier error skips the check and stays the one reported.
    if (!r.failed() && g.columns < 1) r.FailAt("columns", "must be at least 1");
  });
  ComponentRegistry::Register<PagedScrollView>("PagedScrollView", [](FieldReader& r, PagedScrollView& v) {
    Property(r, "content", v.content(), [&](RectTransform* t) { v.SetContent(t); });
    Property(r, "pagination", v.pagination(), [&](RectTransform* t) { v.SetPagination(t); });
    ENGINE_READ_MEMBERS(r, v, snapSpeed, swipeDistance, highlightDots, activeDotColor, inactiveDotColor);
  });
}

// [SECTION] Loaders

void RegisterLoaders() {
  Resources::RegisterLoader<AnimatorController>(
      [](const nlohmann::json& document, const std::string& file, std::string& error) {
        AnimatorControllerLoad load = AnimatorController::FromJson(document, file);
        // The message is passed on only when the load tests false; the controller member is
        // returned in either case.
        if (!load) error = load.error;
        return load.controller;
      });
}

}  // namespace

void RegisterEngineComponents() {
  RegisterWorldComponents();
  RegisterUiComponents();
  RegisterLoaders();
}

}  // namespace engine
