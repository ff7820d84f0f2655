// Operations of parts not built yet do nothing but record that they were
// called, so the flows that call them (the level life cycle) can be followed
// in order by tests. A part's lines go once the part is built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class PlaceholderCalls {
 public:
  static void Record(std::string call);
  // Every call recorded in this engine's run since the last Clear, in order.
  static const std::vector<std::string>& Calls();
  // Number of recorded calls equal to `call`.
  static int Count(std::string_view call);
  static void Clear();
};
