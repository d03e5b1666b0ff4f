/*
 * Turns a byte stream into numbered script lines while keeping memory bounded. Bytes come straight
 * from the stream's buffer, so the stream's own end and fail flags play no part. A line put back
 * is served before new bytes, both when reading and when peeking. A line past a bound is still
 * returned, flagged, for the caller to turn into an error message.
 */
#include "Driver/ScriptReader.h"

#include <utility>

#include "Driver/ScriptParser.h"

namespace driver {

bool ScriptReader::Next(Line& line) {
    if (putBack_) {
        line = std::move(*putBack_);
        putBack_.reset();
        return true;
    }
    line.text.clear();
    line.tooLong = false;
    line.tooMuchScript = false;
    auto* buffer = in_.rdbuf();
    if (buffer == nullptr || exhausted_) {
        return false;
    }
    bool readAny = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        readAny = true;
        // Line breaks count too. The line that crosses the bound is returned once, cut short;
        // after it Next gives false.
        if (++totalBytes_ > kMaxScriptBytes) {
            line.tooMuchScript = true;
            exhausted_ = true;
            break;
        }
        if (c == '\n') {
            break;
        }
        if (line.text.size() < kMaxLineBytes) {
            line.text += static_cast<char>(c);
        } else {
            line.tooLong = true;
        }
    }
    // Tells the end of the input from a blank line, and still accepts a last line without a break.
    if (!readAny) {
        return false;
    }
    line.number = ++lineNumber_;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (line.number == 1 && line.text.starts_with("\xEF\xBB\xBF")) {
        line.text.erase(0, 3);
    }
    return true;
}

void ScriptReader::PutBack(Line line) {
    putBack_ = std::move(line);
}

int ScriptReader::PeekByte() {
    if (putBack_) {
        // Unsigned, so that a byte 0xFF is not mistaken for EOF.
        return putBack_->text.empty() ? '\n' : static_cast<unsigned char>(putBack_->text[0]);
    }
    auto* buffer = in_.rdbuf();
    if (buffer == nullptr || exhausted_) {
        return std::char_traits<char>::eof();
    }
    return buffer->sgetc();
}

std::string ScriptReader::Problem(const Line& line) {
    if (line.tooMuchScript) {
        return "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    }
    if (line.tooLong) {
        return "line is longer than " + std::to_string(kMaxLineBytes) + " bytes";
    }
    return {};
}

}  // namespace driver
