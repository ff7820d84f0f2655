// The 64-bit protected number: the same scheme as SafeInt with addition and
// the ordering comparisons only. Arithmetic wraps modulo 2^64.
#pragma once

#include <cstdint>
#include <string>

class SafeLong {
 public:
  explicit SafeLong(int64_t plain = 0);

  int64_t GetValue() const;
  void Dispose();
  std::string ToString() const;

  friend SafeLong operator+(const SafeLong& f1, const SafeLong& f2);
  friend bool operator<(const SafeLong& lhs, const SafeLong& rhs) { return lhs.GetValue() < rhs.GetValue(); }
  friend bool operator>(const SafeLong& lhs, const SafeLong& rhs) { return lhs.GetValue() > rhs.GetValue(); }
  friend bool operator<=(const SafeLong& lhs, const SafeLong& rhs) { return lhs.GetValue() <= rhs.GetValue(); }
  friend bool operator>=(const SafeLong& lhs, const SafeLong& rhs) { return lhs.GetValue() >= rhs.GetValue(); }

 private:
  friend struct SafeNumberInspector;  // tests look at the stored fields
  struct Stored {};
  SafeLong(Stored, int64_t offset, int64_t value) : offset(offset), value(value) {}

  int64_t offset;  // a 32-bit draw, sign-extended
  int64_t value;   // plain + offset, wrapping
};
