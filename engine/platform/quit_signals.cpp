#include "engine/platform/quit_signals.h"

#include <csignal>

#include <signal.h>

namespace engine {
namespace {

// The only state a handler may touch.
volatile std::sig_atomic_t received = 0;

constexpr int kSignals[] = {SIGTERM, SIGINT};
struct sigaction previous[2];
bool installed = false;

extern "C" void RecordQuitSignal(int signal) { received = signal; }

}  // namespace

void QuitSignals::Install() {
  if (installed) return;
  received = 0;
  struct sigaction action {};
  action.sa_handler = RecordQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the next one of the same kind acts as if there were no handler.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &previous[i]);
  installed = true;
}

void QuitSignals::Remove() {
  if (!installed) return;
  for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
  installed = false;
}

int QuitSignals::Received() { return received; }

}  // namespace engine
