/*
 * Keeps the clocks of the current run in one TimeState taken from the engine context. Advance
 * moves them once per frame and Stand zeroes the deltas alone; the getters just read what the last
 * of these calls left.
 */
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

TimeState& ContextTimeState() { return EngineContext::CurrentState<TimeState>(); }

}  // namespace

float Time::DeltaTime() { return ContextTimeState().delta; }
float Time::UnscaledDeltaTime() { return ContextTimeState().unscaledDelta; }
double Time::GameTime() { return ContextTimeState().gameTime; }
double Time::RealTime() { return ContextTimeState().realTime; }
float Time::TimeScale() { return ContextTimeState().scale; }
void Time::SetTimeScale(float scale) { ContextTimeState().scale = scale < 0.0f ? 0.0f : scale; }
uint64_t Time::FrameCount() { return ContextTimeState().frames; }

void Time::Advance(float unscaledDelta) {
  TimeState& s = ContextTimeState();
  s.unscaledDelta = unscaledDelta;
  // The scale is applied here, so a later SetTimeScale first shows in the next frame. With a scale
  // of 0.5, 0.02 real seconds add 0.01 to game time.
  s.delta = unscaledDelta * s.scale;
  s.realTime += unscaledDelta;
  s.gameTime += s.delta;
  ++s.frames;
}

void Time::Stand() {
  TimeState& s = ContextTimeState();
  s.unscaledDelta = 0.0f;
  s.delta = 0.0f;
}

}  // namespace engine
