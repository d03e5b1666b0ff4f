/*
 * Makes text safe to print as one transcript line, and writes such lines out. PrintLine escapes
 * nothing itself, so text that may hold control bytes goes through OneLine or AppendOneLine first.
 */
#include "Driver/OutputLine.h"

namespace driver {

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendOneLine(out, text);
    return out;
}

namespace {

bool Escaped(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control bytes
    // without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

void AppendOneLine(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Lines mostly have nothing to escape: the plain run up to the first that needs it goes at
    // once.
    std::size_t plain = 0;
    while (plain < text.size() && !Escaped(text[plain])) {
        ++plain;
    }
    out.append(text.data(), plain);
    for (char c : text.substr(plain)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            // High half first: byte 0x1b becomes \x1b.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

void PrintLine(std::FILE* stream, std::string_view line) {
    // Written by length, as a view need not end in a null.
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
}

}  // namespace driver
