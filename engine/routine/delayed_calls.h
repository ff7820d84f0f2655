// Delayed calls of a component's method by name ("Invoke"). Components register
// their named methods; a call due at a game time runs once then, unless its
// component is gone or the call was cancelled.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class DelayedCalls {
 public:
  void Schedule(ObjectId owner, std::string_view method, double dueTime);
  void CancelAllOf(ObjectId owner);
  void CancelOf(ObjectId owner, std::string_view method);
  bool IsPending(ObjectId owner, std::string_view method) const;
  size_t PendingCount() const { return calls_.size(); }

  // Runs every call due by now, in due-time order (calls made meanwhile wait for
  // the next frame; a due call cancelled by an earlier one does not run).
  void Tick(double gameTime);
  // A loading point: room for twice the calls pending (and a few more).
  void KeepHeadroom();

 private:
  struct Call {
    double due;
    uint64_t order;
    ObjectId owner;
    std::string method;
    bool done = false;  // among this tick's due calls: ran already, or was cancelled
  };
  std::vector<Call> calls_;  // kept sorted by (due, order)
  std::vector<Call> due_;    // this tick's, taken from calls_: room for all of them
  uint64_t nextOrder_ = 0;
};

}  // namespace engine
