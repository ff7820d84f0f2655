// One step of the destination stretch: when the player enters it, its flames
// light up and its sound plays from the start.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

class Destination : public engine::Component {
 public:
  engine::Ref<engine::Transform> flameGroup;  // set in the template; inactive at first

  // Takes the step's own sound source. Awake rather than Start: the player's
  // trigger report can come in the frame before the step's first Start.
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::AudioSource> audioSource;
};
