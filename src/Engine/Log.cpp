/*
 * Passes log lines to a replaceable sink and fills {0} placeholders in text patterns.
 */
#include "Engine/Log.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view text) const {
    // Without a sink the line is dropped; calling an empty std::function would throw.
    if (sink_) {
        sink_(level, text);
    }
}

std::string FormatText(std::string_view pattern, std::string_view argument) {
    static constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(pattern.size() + argument.size());
    std::size_t from = 0;
    for (std::size_t at = pattern.find(kPlaceholder); at != std::string_view::npos;
         at = pattern.find(kPlaceholder, from)) {
        out.append(pattern.substr(from, at - from));
        out.append(argument);
        // The search resumes in pattern, after the placeholder, so a {0} inside argument is not
        // replaced again.
        from = at + kPlaceholder.size();
    }
    out.append(pattern.substr(from));
    return out;
}

}  // namespace engine
