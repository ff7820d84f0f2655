/*
 * Draws the protected numbers' offsets from the engine's random generator.
 */
#include "game/foundation/safe_number_offset.h"

#include "engine/core/random.h"

namespace safe_number {

int32_t DrawOffset() { return engine::Random::Range(-1000, 1000); }

}  // namespace safe_number
