/*
 * Keeps the recorded calls in the current engine's state rather than in a global, so separate
 * engines do not see each other's calls.
 */
#include "game/foundation/placeholder_calls.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine_context.h"

namespace {

// The calls of the run: a new engine starts with none.
struct RecordedCalls {
  std::vector<std::string> calls;
};

std::vector<std::string>& Recorded() { return engine::EngineContext::CurrentState<RecordedCalls>().calls; }

}  // namespace

void PlaceholderCalls::Record(std::string call) { Recorded().push_back(std::move(call)); }

// Returns the live list, not a copy: a later Record or Clear changes what the caller sees.
const std::vector<std::string>& PlaceholderCalls::Calls() { return Recorded(); }

int PlaceholderCalls::Count(std::string_view call) {
  return static_cast<int>(std::count(Recorded().begin(), Recorded().end(), call));
}

void PlaceholderCalls::Clear() { Recorded().clear(); }
