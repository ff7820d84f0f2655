// A 32-bit number that never stands in memory as its plain value: it is kept
// shifted by a random offset drawn when the holder is made.
//
// A plain value type. Every arithmetic result is a new holder with a fresh
// offset; operands are left as they were. ++ and -- replace the variable's
// holder with a new one (the postfix form yields the previous holder).
// Arithmetic wraps modulo 2^32. There is no equality operator: compare the
// results of GetValue().
#pragma once

#include <cstdint>
#include <string>

class SafeInt {
 public:
  explicit SafeInt(int32_t plain = 0);

  int32_t GetValue() const;
  // Zeroes both fields: the holder then reads as 0.
  void Dispose();
  // The plain value in decimal.
  std::string ToString() const;

  friend SafeInt operator+(const SafeInt& f1, const SafeInt& f2);
  friend SafeInt operator-(const SafeInt& f1, const SafeInt& f2);
  friend bool operator<(const SafeInt& lhs, const SafeInt& rhs) { return lhs.GetValue() < rhs.GetValue(); }
  friend bool operator>(const SafeInt& lhs, const SafeInt& rhs) { return lhs.GetValue() > rhs.GetValue(); }
  friend bool operator<=(const SafeInt& lhs, const SafeInt& rhs) { return lhs.GetValue() <= rhs.GetValue(); }
  friend bool operator>=(const SafeInt& lhs, const SafeInt& rhs) { return lhs.GetValue() >= rhs.GetValue(); }
  SafeInt& operator++();
  SafeInt operator++(int);
  SafeInt& operator--();
  SafeInt operator--(int);

 private:
  friend struct SafeNumberInspector;  // tests look at the stored fields
  struct Stored {};
  SafeInt(Stored, int32_t offset, int32_t value) : offset(offset), value(value) {}
  // A holder whose stored value is `shifted` + its fresh offset.
  static SafeInt WithFreshOffset(uint32_t shifted);

  int32_t offset;
  int32_t value;  // plain + offset, wrapping
};
