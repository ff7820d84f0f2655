// Where the running program's file is, to find data installed beside it.
#pragma once

#include <filesystem>

namespace engine {

// The folder of the running executable (links resolved); empty when the
// system does not say.
std::filesystem::path ExecutableDirectory();

}  // namespace engine
