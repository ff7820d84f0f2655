// The random shift of protected numbers, drawn from the shared generator.
#pragma once

#include <cstdint>

namespace safe_number {

// A fresh offset in [-1000, 1000).
int32_t DrawOffset();

}  // namespace safe_number
