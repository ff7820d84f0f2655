#include "engine/platform/process_spawn.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

pid_t SpawnProgram(const std::vector<std::string>& argv, std::string& error) {
  if (argv.empty()) {
    error = "no program given";
    return -1;
  }
#ifdef __EMSCRIPTEN__
  // A page starts no programs.
  error = "could not start \"" + argv[0] + "\": no programs can be started in a browser";
  return -1;
#else
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child starts with no blocked signals and default handlers, whatever
  // this process (or its audio or window library) has set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = -1;
  int rc = posix_spawnp(&child, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    error = "could not start \"" + argv[0] + "\": " + std::strerror(rc);
    return -1;
  }
  return child;
#endif
}

void ReapInBackground(pid_t child) {
  if (child <= 0) return;
#ifdef __EMSCRIPTEN__
  return;  // never a child in a browser
#endif
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace engine
