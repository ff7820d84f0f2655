/*
 * Runs systems phase by phase through raw pointers, while a separate vector owns them. A new list
 * registers itself in the current context's state, where Current finds it, so that context must be
 * current first.
 */
#include "engine/core/engine_system.h"

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// Which list the run of a context uses.
struct CurrentSystems {
  EngineSystems* list = nullptr;
};

}  // namespace

EngineSystems::EngineSystems() { EngineContext::CurrentState<CurrentSystems>().list = this; }

EngineSystems::~EngineSystems() {
  Clear();
  EngineSystems*& current = EngineContext::CurrentState<CurrentSystems>().list;
  if (current == this) current = nullptr;
}

EngineSystems& EngineSystems::Current() {
  EngineSystems* current = EngineContext::CurrentState<CurrentSystems>().list;
  assert(current && "no engine is running; make an engine::Engine first");
  return *current;
}

void EngineSystems::Run(FramePhase phase) {
  for (EngineSystem* s : phases_[static_cast<int>(phase)]) s->OnPhase(phase);
}

void EngineSystems::SendApplicationPause(bool paused) {
  // Indexed with the count fixed beforehand, because a system added during a callback may
  // reallocate the vector.
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) systems_[i]->OnApplicationPause(paused);
}

void EngineSystems::KeepHeadroom() {
  for (const auto& s : systems_) s->KeepHeadroom();
}

void EngineSystems::Clear() {
  // The phase lists point into what systems_ owns, so they empty first.
  for (auto& phase : phases_) phase.clear();
  systems_.clear();
}

}  // namespace engine
