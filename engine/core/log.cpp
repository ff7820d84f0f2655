/*
 * Prints each message to standard error unless muted, then hands it to the connected sinks. The
 * three level methods funnel into Write, and one LogState holds both the sinks and the console
 * flag. LogCapture works on that same state: it mutes the console and connects a sink on
 * construction, and undoes both on destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  Event<Log, const LogMessage&> sinks;
  bool console = true;
};

LogState& ContextLogState() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = ContextLogState();
  if (state.console) {
    // A string_view need not end in a zero byte, so the precision bounds what is read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (state.sinks.ListenerCount() == 0) return;
  const LogMessage message{level, std::string(text)};
  state.sinks.Invoke(message);
}

Connection Log::AddSink(Sink sink) { return ContextLogState().sinks.Connect(std::move(sink)); }

void Log::SetConsoleEnabled(bool enabled) { ContextLogState().console = enabled; }

LogCapture::LogCapture() {
  // Keeping the earlier flag lets nested captures end in reverse order: the inner one restores
  // "muted", the outer one the first setting.
  consoleWas_ = ContextLogState().console;
  ContextLogState().console = false;
  sink_ = Log::AddSink([this](const LogMessage& m) { messages_.push_back(m); });
}

LogCapture::~LogCapture() {
  sink_.Disconnect();
  ContextLogState().console = consoleWas_;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
  int n = 0;
  for (const auto& m : messages_) {
    if (m.level == level && m.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& m : messages_) {
    if (m.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
