// Feeds arbitrary bytes to the driver's script parser, line by line, as armwrestle-run reads a
// script: it must answer every line with a command, nothing, or an error, and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Driver/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    driver::ScriptContext context;
    context.extensions.emplace("screenshot", 1);
    int lineNumber = 1;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        const auto parsed =
            driver::ParseScriptLine(input.substr(start, end - start), lineNumber, context);
        // A line is either understood or explained, never both.
        if (parsed.command.has_value() && !parsed.error.empty()) {
            std::abort();
        }
        start = end + 1;
        ++lineNumber;
    }
    return 0;
}
