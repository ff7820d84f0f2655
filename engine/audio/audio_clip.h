// A sound clip: samples with a name, shared by the sources that play it.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/pcm_buffer.h"

namespace engine {

struct AudioClip {
  std::string name;
  PcmBuffer pcm;
  float length() const { return pcm.Duration(); }

  static std::shared_ptr<AudioClip> Create(std::string name, PcmBuffer pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->pcm = std::move(pcm);
    return clip;
  }
};

}  // namespace engine
