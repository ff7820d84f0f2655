/*
 * Measures and converts samples one by one, regardless of channel layout.
 */
#include "engine/audio/pcm_buffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float PcmBuffer::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<int16_t> PcmBuffer::ToInt16() const {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // Scaling by 32767 keeps both signs symmetric: -1 gives -32767, and 0.5 rounds to 16384.
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

}  // namespace engine
