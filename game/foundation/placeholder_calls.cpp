#include "game/foundation/placeholder_calls.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<std::string>& Recorded() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace

void PlaceholderCalls::Record(std::string call) { Recorded().push_back(std::move(call)); }

const std::vector<std::string>& PlaceholderCalls::Calls() { return Recorded(); }

int PlaceholderCalls::Count(std::string_view call) {
  return static_cast<int>(std::count(Recorded().begin(), Recorded().end(), call));
}

void PlaceholderCalls::Clear() { Recorded().clear(); }
