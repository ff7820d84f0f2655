/*
 * Answers only colliders tagged as the player; flames and sound are independent, so a step lacking
 * one still gives the other.
 */
#include "game/level/destination.h"

#include "engine/physics/collider.h"
#include "game/foundation/tag.h"

void Destination::Awake() { audioSource = GetComponent<engine::AudioSource>(); }

void Destination::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Tobrenn::Halvick::Tag::TAG_PLAYER)) return;
  if (engine::Transform* flames = flameGroup.get()) flames->gameObject()->SetActive(true);
  if (engine::AudioSource* sound = audioSource.get()) sound->Play();
}
