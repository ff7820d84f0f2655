#include "engine/core/random.h"

#include <cmath>

#include "engine/core/engine_context.h"

namespace engine {

namespace {

// The generator of the run, seeded by the engine that starts it.
struct RandomState {
  std::mt19937_64 generator{0x48616c7669636bULL};
};

}  // namespace

std::mt19937_64& Random::Engine() { return EngineContext::CurrentState<RandomState>().generator; }

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

// The distributions are written out here (not std::uniform_*) so the same seed
// gives the same run with any standard library.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Rejection sampling avoids modulo bias.
  uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  uint64_t draw;
  do {
    draw = Engine()();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::Value() {
  // 24 random bits over [0, 2^24] inclusive gives a closed unit interval.
  uint64_t draw = Engine()() % ((1u << 24) + 1);
  return static_cast<float>(draw) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace engine
