/*
 * Keeps hook factories in a flat list searched by name from the front. Register refuses a name
 * already present, so a name has at most one entry and Create can stop at the first match.
 */
#include "engine/animation/state_hook.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

StateHookRegistry& StateHookRegistry::Shared() {
  static StateHookRegistry registry;
  return registry;
}

bool StateHookRegistry::Register(std::string name, Factory factory) {
  if (name.empty() || !factory) {
    Log::Error("StateHookRegistry: a hook type needs a name and a factory");
    return false;
  }
  // Has to run before the move below, which leaves `name` unspecified.
  if (Contains(name)) {
    Log::Error("StateHookRegistry: hook type '" + name + "' is already registered; Unregister it first");
    return false;
  }
  factories_.emplace_back(std::move(name), std::move(factory));
  return true;
}

void StateHookRegistry::Unregister(std::string_view name) {
  std::erase_if(factories_, [&](const auto& entry) { return entry.first == name; });
}

bool StateHookRegistry::Contains(std::string_view name) const {
  return std::any_of(factories_.begin(), factories_.end(), [&](const auto& entry) { return entry.first == name; });
}

std::unique_ptr<StateHook> StateHookRegistry::Create(std::string_view name) const {
  // The factory's result is passed on as it is, so a factory that returns null looks the same as
  // an unknown name.
  for (const auto& [entryName, factory] : factories_)
    if (entryName == name) return factory();
  return nullptr;
}

}  // namespace engine
