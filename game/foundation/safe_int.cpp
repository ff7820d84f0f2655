#include "game/foundation/safe_int.h"

#include "game/foundation/safe_number_offset.h"

// Arithmetic runs on uint32_t, where wrapping is defined; conversions between
// int32_t and uint32_t are modular (C++20).
namespace {
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
}  // namespace

SafeInt::SafeInt(int32_t plain) : offset(safe_number::DrawOffset()) {
  value = static_cast<int32_t>(U(plain) + U(offset));
}

int32_t SafeInt::GetValue() const { return static_cast<int32_t>(U(value) - U(offset)); }

void SafeInt::Dispose() {
  offset = 0;
  value = 0;
}

std::string SafeInt::ToString() const { return std::to_string(GetValue()); }

SafeInt SafeInt::WithFreshOffset(uint32_t shifted) {
  // Drawn only after the operands were read, so a result may replace an operand.
  int32_t r = safe_number::DrawOffset();
  return SafeInt(Stored{}, r, static_cast<int32_t>(shifted + U(r)));
}

SafeInt operator+(const SafeInt& f1, const SafeInt& f2) {
  return SafeInt::WithFreshOffset(U(f1.value) + U(f2.value) - U(f1.offset) - U(f2.offset));
}

SafeInt operator-(const SafeInt& f1, const SafeInt& f2) {
  return SafeInt::WithFreshOffset(U(f1.value) + U(f2.offset) - U(f1.offset) - U(f2.value));
}

SafeInt& SafeInt::operator++() {
  *this = WithFreshOffset(U(value) - U(offset) + 1u);
  return *this;
}

SafeInt SafeInt::operator++(int) {
  SafeInt previous = *this;
  ++*this;
  return previous;
}

SafeInt& SafeInt::operator--() {
  *this = WithFreshOffset(U(value) - U(offset) - 1u);
  return *this;
}

SafeInt SafeInt::operator--(int) {
  SafeInt previous = *this;
  --*this;
  return previous;
}
