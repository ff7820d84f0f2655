// The text form of the preferences, {"key": 1, ...}: reading it with a fault
// confined to where it is, and writing it.
//
// A file that is not a JSON object at all (bad syntax, a top level that is no
// object) gives no values. Inside a well-formed object, an entry that is not
// a 32-bit integer (a string, a fraction, a number beyond any type such as
// 1e999, a nested value) is skipped alone: the other keys keep their values.
// Header and reader stand alone (no logging) so that a fuzz target can use them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using PreferenceValues = std::map<std::string, int, std::less<>>;

struct PreferenceText {
  PreferenceValues values;
  // Whole-file fault: "line 3, column 9: <reason>" or "expected an object
  // ..."; empty when the text is an object.
  std::string fileProblem;
  // Entries skipped, each "<JSON pointer of the key>: <reason>" ("/sfx: expected
  // a 32-bit integer, found a string"), in key order.
  std::vector<std::string> keyProblems;

  bool Clean() const { return fileProblem.empty() && keyProblems.empty(); }
};

PreferenceText ReadPreferenceText(std::string_view text);
// Pretty-printed, keys in order, ending with a line feed; a key that is not
// valid UTF-8 is written with replacement characters.
std::string WritePreferenceText(const PreferenceValues& values);
// The same into `out`, replacing what it held: a store that keeps its buffer
// saves without allocating once the buffer is large enough.
void WritePreferenceText(const PreferenceValues& values, std::string& out);

}  // namespace engine
