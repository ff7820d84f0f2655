/*
 * Stores a 64-bit number shifted by a random offset, computing on uint64_t so that overflow wraps.
 */
#include "game/foundation/safe_long.h"

#include "game/foundation/safe_number_offset.h"

namespace {
uint64_t U(int64_t v) { return static_cast<uint64_t>(v); }
}  // namespace

SafeLong::SafeLong(int64_t plain) : offset(safe_number::DrawOffset()) {
  value = static_cast<int64_t>(U(plain) + U(offset));
}

int64_t SafeLong::GetValue() const { return static_cast<int64_t>(U(value) - U(offset)); }

void SafeLong::Dispose() {
  offset = 0;
  value = 0;
}

std::string SafeLong::ToString() const { return std::to_string(GetValue()); }

SafeLong operator+(const SafeLong& f1, const SafeLong& f2) {
  // Removes both offsets at once: 5 stored as 2 (offset -3) and 7 as 17 (offset 10) give 2+17+3-10
  // = 12.
  uint64_t shifted = U(f1.value) + U(f2.value) - U(f1.offset) - U(f2.offset);
  int64_t r = safe_number::DrawOffset();
  return SafeLong(SafeLong::Stored{}, r, static_cast<int64_t>(shifted + U(r)));
}
