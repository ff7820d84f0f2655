// SIGTERM and SIGINT as a request to quit, like closing the window: the
// handler only records the signal; the frame loop reads it and quits through
// the normal quit path, so the game gets its quit notice (and saves). A second
// signal of the same kind, while the first is being handled, ends the process
// at once, as it would without a handler.
#pragma once

namespace engine {

class QuitSignals {
 public:
  // Installs the handlers (replacing the default ones) and clears any signal
  // recorded before.
  static void Install();
  // Restores the handlers that were in place before Install.
  static void Remove();
  // The signal received since Install (SIGTERM or SIGINT), or 0.
  static int Received();
};

}  // namespace engine
