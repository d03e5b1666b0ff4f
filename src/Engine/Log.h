#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "INFO", "WARNING", "ERROR"

// Log lines go to one sink; tests and the driver capture it, the game writes it to stderr.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    void Write(LogLevel level, std::string_view text) const;
    void Info(std::string_view text) const { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) const { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) const { Write(LogLevel::Error, text); }

  private:
    Sink sink_;
};

// Replaces every "{0}" in pattern with argument.
std::string FormatText(std::string_view pattern, std::string_view argument);

}  // namespace engine
