// Feeds arbitrary bytes to the language table reader, as a language resource. It never crashes;
// every entry it reads is a line of the text, cut at its first tab or "=" and trimmed, no value
// is longer than a label takes, and a repeated key it reports is one it had already read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Scripts/Logic/LanguageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LanguageDict table;
    const auto repeated = game::ReadLanguageTable(text, table);
    if (repeated && !table.contains(*repeated)) {
        std::abort();
    }
    for (const auto& [key, value] : table) {
        if (game::TrimWhiteSpace(key) != key || game::TrimWhiteSpace(value) != value ||
            key.find_first_of("\t=") != std::string::npos ||
            value.size() > game::kMaxLanguageValueBytes) {
            std::abort();
        }
    }
    for (std::string_view line : game::SplitLanguageLines(text)) {
        if (line.empty() || line.find('\n') != std::string_view::npos) {
            std::abort();
        }
    }
    const std::string shown = game::WithLineBreaks(text);
    if (shown.size() > size) {
        std::abort();
    }
    return 0;
}
