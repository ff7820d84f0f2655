#include "engine/core/engine_system.h"

namespace engine {

EngineSystems* EngineSystems::current_ = nullptr;

EngineSystems::~EngineSystems() {
  Clear();
  if (current_ == this) current_ = nullptr;
}

EngineSystems& EngineSystems::Current() {
  assert(current_ && "no engine is running; make an engine::Engine first");
  return *current_;
}

void EngineSystems::Run(FramePhase phase) {
  for (EngineSystem* s : phases_[static_cast<int>(phase)]) s->OnPhase(phase);
}

void EngineSystems::SendApplicationPause(bool paused) {
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) systems_[i]->OnApplicationPause(paused);
}

void EngineSystems::Clear() {
  for (auto& phase : phases_) phase.clear();
  systems_.clear();
}

}  // namespace engine
