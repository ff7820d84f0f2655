#include "engine/core/time.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {

struct TimeState {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double gameTime = 0.0;
  double realTime = 0.0;
  float scale = 1.0f;
  uint64_t frames = 0;
};

TimeState& State() { return EngineContext::CurrentState<TimeState>(); }

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::GameTime() { return State().gameTime; }
double Time::RealTime() { return State().realTime; }
float Time::TimeScale() { return State().scale; }
void Time::SetTimeScale(float scale) { State().scale = scale < 0.0f ? 0.0f : scale; }
uint64_t Time::FrameCount() { return State().frames; }

void Time::Advance(float unscaledDelta) {
  TimeState& s = State();
  s.unscaledDelta = unscaledDelta;
  s.delta = unscaledDelta * s.scale;
  s.realTime += unscaledDelta;
  s.gameTime += s.delta;
  ++s.frames;
}

void Time::Stand() {
  TimeState& s = State();
  s.unscaledDelta = 0.0f;
  s.delta = 0.0f;
}

}  // namespace engine
