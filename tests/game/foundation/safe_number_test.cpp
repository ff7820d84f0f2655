// Protected numbers: exact at the limits, wrapping, ordering by plain value,
// fresh offsets in [-1000, 1000) and untouched operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/random.h"
#include "game/foundation/safe_int.h"
#include "game/foundation/safe_long.h"

// Gives the tests the raw pair of offset and stored value, which GetValue hides. Two numbers with
// the same plain value can differ in this pair.
struct SafeNumberInspector {
  static std::pair<int32_t, int32_t> Fields(const SafeInt& s) { return {s.offset, s.value}; }
  static std::pair<int64_t, int64_t> Fields(const SafeLong& s) { return {s.offset, s.value}; }
};

namespace {

using Fields = SafeNumberInspector;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

class SafeNumberTest : public ::testing::Test {
 protected:
  // Runs before each test, so the random offsets repeat from run to run and a failure can be
  // reproduced.
  void SetUp() override { engine::Random::Seed(7); }
};

TEST_F(SafeNumberTest, LimitsReadBackExactly) {
  // Each construction draws a new offset, so fifty rounds try every limit with many of them. A
  // stored form that failed to wrap back for some offsets would show up here.
  for (int32_t v : {0, 1, -1, kMax, kMin}) {
    for (int round = 0; round < 50; ++round) EXPECT_EQ(SafeInt(v).GetValue(), v);
  }
  for (int64_t v : {int64_t{0}, kMax64, kMin64}) {
    for (int round = 0; round < 50; ++round) EXPECT_EQ(SafeLong(v).GetValue(), v);
  }
}

// Overflow of a plain signed integer is undefined in C++, so the classes must wrap on purpose:
// 2147483647 + 1 has to give -2147483648.
TEST_F(SafeNumberTest, ArithmeticWrapsAtTheLimits) {
  EXPECT_EQ((SafeInt(kMax) + SafeInt(1)).GetValue(), kMin);
  EXPECT_EQ((SafeInt(kMin) - SafeInt(1)).GetValue(), kMax);
  SafeInt top(kMax);
  EXPECT_EQ((++top).GetValue(), kMin);
  SafeInt bottom(kMin);
  EXPECT_EQ((--bottom).GetValue(), kMax);
  EXPECT_EQ((SafeLong(kMax64) + SafeLong(1)).GetValue(), kMin64);
}

TEST_F(SafeNumberTest, ArithmeticGivesPlainResults) {
  EXPECT_EQ((SafeInt(1200) + SafeInt(-5000)).GetValue(), -3800);
  EXPECT_EQ((SafeInt(1200) - SafeInt(-5000)).GetValue(), 6200);
  SafeInt n(10);
  SafeInt before = n++;
  EXPECT_EQ(before.GetValue(), 10);
  EXPECT_EQ(n.GetValue(), 11);
  before = n--;
  EXPECT_EQ(before.GetValue(), 11);
  EXPECT_EQ(n.GetValue(), 10);
  // A balance replaced by the sum of itself and an amount.
  n = n + SafeInt(5);
  EXPECT_EQ(n.GetValue(), 15);
  EXPECT_EQ((SafeLong(-7) + SafeLong(3)).GetValue(), -4);
}

TEST_F(SafeNumberTest, EqualPlainValuesAreNeitherLessNorGreater) {
  // The loop rebuilds b until its raw pair differs from that of a. Otherwise comparisons that
  // looked at stored values could pass by luck.
  SafeInt a(42), b(42);
  while (Fields::Fields(a) == Fields::Fields(b)) b = SafeInt(42);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a > b);
  EXPECT_TRUE(a <= b);
  EXPECT_TRUE(a >= b);
  EXPECT_TRUE(SafeInt(-1) < SafeInt(0));
  // Comparing by subtraction would fail here: kMax - kMin is 4294967295, which wraps to -1 in 32
  // bits and would read as less.
  EXPECT_TRUE(SafeInt(kMax) > SafeInt(kMin));
  SafeLong c(kMin64), d(kMin64);
  EXPECT_TRUE(c <= d && c >= d && !(c < d) && !(c > d));
  EXPECT_TRUE(SafeLong(kMin64) < SafeLong(kMax64));
}

TEST_F(SafeNumberTest, OffsetsSpreadOverTheRangeAndNeverReach1000) {
  std::set<int32_t> seen;
  // The range holds 2000 offsets, so 40000 even draws give about 20 of each, enough for all of
  // them to appear. The asserts stop at the first bad offset instead of reporting thousands.
  for (int i = 0; i < 40000; ++i) {
    auto [offset, value] = Fields::Fields(SafeInt(5));
    ASSERT_GE(offset, -1000);
    ASSERT_LT(offset, 1000);
    seen.insert(offset);
  }
  EXPECT_EQ(seen.size(), 2000u);  // every offset of the range turns up
  for (int i = 0; i < 2000; ++i) {
    auto [offset, value] = Fields::Fields(SafeLong(kMax64));
    ASSERT_GE(offset, -1000);
    ASSERT_LT(offset, 1000);
  }
}

TEST_F(SafeNumberTest, ResultsGetFreshOffsets) {
  std::set<int32_t> offsets;
  SafeInt a(3), b(4);
  for (int i = 0; i < 20; ++i) offsets.insert(Fields::Fields(a + b).first);
  // More than one, not twenty, because separate draws may coincide. A sum that reused the offsets
  // of its operands would give a single entry.
  EXPECT_GT(offsets.size(), 1u);
}

TEST_F(SafeNumberTest, OperatorsLeaveTheirOperandsUnchanged) {
  SafeInt a(100), b(-30);
  // Raw pairs are saved because comparing plain values would miss an operator that gave its
  // operand a new offset.
  auto fa = Fields::Fields(a), fb = Fields::Fields(b);
  (void)(a + b), (void)(a - b), (void)(a < b), (void)(a >= b);
  SafeInt copy = a;
  ++copy;
  EXPECT_EQ(Fields::Fields(a), fa);
  EXPECT_EQ(Fields::Fields(b), fb);
  SafeLong c(9), d(1);
  auto fc = Fields::Fields(c), fd = Fields::Fields(d);
  (void)(c + d), (void)(c < d);
  EXPECT_EQ(Fields::Fields(c), fc);
  EXPECT_EQ(Fields::Fields(d), fd);
}

TEST_F(SafeNumberTest, ToStringIsPlainDecimal) {
  for (int i = 0; i < 100; ++i) EXPECT_EQ(SafeInt(-42).ToString(), "-42");
  EXPECT_EQ(SafeInt(1234567).ToString(), "1234567");
  // The digits cannot be made by negating first, since 2147483648 does not fit in 32 bits.
  EXPECT_EQ(SafeInt(kMin).ToString(), "-2147483648");
  EXPECT_EQ(SafeLong(kMin64).ToString(), "-9223372036854775808");
}

TEST_F(SafeNumberTest, DisposeReadsAsZero) {
  SafeInt a(-42);
  a.Dispose();
  EXPECT_EQ(a.GetValue(), 0);
  EXPECT_EQ(a.ToString(), "0");
  // Both fields must be zero; a zero stored under a random offset would pass the two checks above
  // but not this one.
  EXPECT_EQ(Fields::Fields(a), std::make_pair(0, 0));
  SafeLong b(kMax64);
  b.Dispose();
  EXPECT_EQ(b.GetValue(), 0);
  EXPECT_EQ(b.ToString(), "0");
}

}  // namespace
