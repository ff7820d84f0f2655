// Registers the engine's own components with ComponentRegistry, so that
// templates and scenes can name them, and the loaders of the engine's own file
// formats with Resources. Call once at start-up, before content is loaded;
// calling again changes nothing.
//
// Authorable fields, by component (see field_traits.h for how each is written):
//   BoxCollider     center, size, isTrigger
//   MeshRenderer    mesh, material (shared), castsShadow
//   Camera          fieldOfView, nearClipPlane, farClipPlane, backgroundColor, renderPostProcessing
//   AudioSource     clip, volume, loop, playOnAwake
//   ParticleSystem  duration, looping, playOnAwake, emissionRate, burst, startLifetime, startSpeed,
//                   startSize, endSizeScale, spreadAngle, gravity, startColor, maxParticles
//   Animator        controller (an animator controller file by path, "Animation/Character")
//   SkidMarks       color
//   Canvas          referenceResolution, sortingOrder
//   RectTransform   anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
//   UiImage         sprite, color, raycastTarget, fillAmount, fillMethod ("Horizontal", "Radial")
//   Text            text, term, fontSize, alignment ("UpperLeft" .. "LowerRight"), shrinkToFit, color,
//                   raycastTarget
//   Button          interactable, targetGraphic
//   Slider          minValue, maxValue, wholeNumbers, value, interactable, fillRect, fillImage,
//                   handleRect
//   CanvasGroup     alpha, interactable, blocksRaycasts
//   RectMask        (no fields)
//   PagedScrollView content, pagination, snapSpeed, swipeDistance, highlightDots, activeDotColor,
//                   inactiveDotColor
//
// Loaders: engine::AnimatorController from its JSON form (animator_controller.h).
#pragma once

namespace engine {

void RegisterEngineComponents();

}  // namespace engine
