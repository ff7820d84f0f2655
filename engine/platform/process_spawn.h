// Starting another program directly, without a shell: the arguments reach it
// exactly as given, so no character in them is ever interpreted.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

// Starts argv[0], looked up on PATH, with argv as its arguments and this
// process's environment. Returns the child's id, or -1 with the reason in
// `error` (also when the program is not found).
pid_t SpawnProgram(const std::vector<std::string>& argv, std::string& error);

// Collects the child's exit status on a background thread so that it leaves
// no zombie; for children nobody waits on.
void ReapInBackground(pid_t child);

}  // namespace engine
