#include "Engine/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace engine {

void JsonWriter::Separate() {
    if (needComma_) {
        out_.push_back(',');
    }
    needComma_ = true;
}

void JsonWriter::BeginObject() {
    Separate();
    out_.push_back('{');
    needComma_ = false;
}

void JsonWriter::EndObject() {
    out_.push_back('}');
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    out_.push_back('[');
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_.push_back(']');
    needComma_ = true;
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    out_.push_back(':');
    needComma_ = false;
}

void JsonWriter::String(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    Separate();
    out_.push_back('"');
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.push_back('\\');
            out_.push_back(c);
        } else if (byte < 0x20) {
            out_.append("\\u00");
            out_.push_back(kHex[byte >> 4]);
            out_.push_back(kHex[byte & 0xf]);
        } else {
            out_.push_back(c);
        }
    }
    out_.push_back('"');
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Float(double value) {
    if (!std::isfinite(value)) {
        Null();
        return;
    }
    Separate();
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_.append(value ? "true" : "false");
}

void JsonWriter::Null() {
    Separate();
    out_.append("null");
}

}  // namespace engine
