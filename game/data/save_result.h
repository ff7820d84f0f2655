// Outcome of a save-file step: a value, or a message saying what failed and
// where. Save data is outside input, so its failures are values, not
// exceptions.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace Tobrenn::Halvick {

template <typename T>
class SaveResult {
 public:
  static SaveResult Success(T value) { return SaveResult(std::move(value), {}); }
  static SaveResult Failure(std::string message) { return SaveResult(std::nullopt, std::move(message)); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  // Only when Ok().
  const T& Value() const& { return *value_; }
  T& Value() & { return *value_; }
  T&& Value() && { return std::move(*value_); }
  // Empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  SaveResult(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// A step that yields nothing but may fail.
template <>
class SaveResult<void> {
 public:
  static SaveResult Success() { return SaveResult(true, {}); }
  static SaveResult Failure(std::string message) { return SaveResult(false, std::move(message)); }

  bool Ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  SaveResult(bool ok, std::string error) : ok_(ok), error_(std::move(error)) {}
  bool ok_;
  std::string error_;
};

}  // namespace Tobrenn::Halvick
