// Log output with three levels. Sinks receive every message; tests install a
// capturing sink to assert on what was logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogMessage&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Adds a sink for as long as the connection lives.
  [[nodiscard]] static Connection AddSink(Sink sink);

  // The default sink prints to standard error; tests and tools may mute it.
  static void SetConsoleEnabled(bool enabled);
};

// Records every message while alive; the console stays quiet meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogMessage>& Messages() const { return messages_; }
  // Number of messages of a level whose text contains the fragment.
  int Count(LogLevel level, std::string_view fragment = {}) const;
  bool Contains(std::string_view fragment) const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<LogMessage> messages_;
  Connection sink_;
  bool consoleWas_ = true;
};

}  // namespace engine
