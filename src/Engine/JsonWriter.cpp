/*
 * Appends JSON text piece by piece to one output string. A single flag, needComma_, carries the
 * state between calls: each value asks Separate for a comma, and openings and keys clear the flag.
 * Nesting is not tracked, so the caller must pair begins with ends and put a key before each value
 * in an object.
 */
#include "Engine/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "Engine/NumberText.h"

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when it is not one
// (stray continuation bytes, overlong forms, surrogates, points past U+10FFFF, cut sequences).
std::size_t Utf8SequenceLength(std::string_view text) {
    // Through unsigned char, as a plain char may be signed and would turn high bytes negative. The
    // text must hold at least one byte.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // Lead byte pattern -> sequence length, the lead's payload bits, the least point of that
    // length.
    struct Form {
        unsigned mask, pattern;
        std::size_t length;
        unsigned min;
    };
    static constexpr Form kForms[] = {
        {0xe0, 0xc0, 2, 0x80}, {0xf0, 0xe0, 3, 0x800}, {0xf8, 0xf0, 4, 0x10000}};
    const Form* form = nullptr;
    // The patterns exclude one another, so at most one matches. Continuation bytes 0x80 to 0xbf
    // and leads from 0xf8 up match none.
    for (const Form& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.pattern) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        return 0;
    }
    const std::size_t length = form->length;
    const unsigned min = form->min;
    // Keeps the lead's payload bits, then adds six per following byte: 0xc3 0xa9 gives 3, then 3 *
    // 64 + 0x29 = 0xe9.
    unsigned point = lead & (~form->mask & 0xff);
    // Must come before the loop, which would otherwise read past a cut sequence.
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3f);
    }
    // The least point rejects overlong forms: 0xc0 0x80 decodes to 0, below 0x80.
    const bool valid = point >= min && point <= 0x10ffff && (point < 0xd800 || point > 0xdfff);
    return valid ? length : 0;
}

}  // namespace

// Called before a value, it writes the comma owed by the previous one and then owes one itself: 1
// and 2 in an array give [1,2].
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
    // The closed object is itself a value, so whatever follows needs a comma, even if the object
    // was empty.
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

// Written as a string, so it is escaped and gets the comma after the previous member; clearing the
// flag keeps one from appearing between colon and value.
void JsonWriter::Key(std::string_view key) {
    String(key);
    out_.push_back(':');
    needComma_ = false;
}

void JsonWriter::String(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    Separate();
    out_.push_back('"');
    for (std::size_t i = 0; i < value.size();) {
        const char c = value[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out_.push_back('\\');
            out_.push_back(c);
        } else if (byte < 0x20) {
            out_.append("\\u00");
            out_.push_back(kHex[byte >> 4]);
            out_.push_back(kHex[byte & 0xf]);
        } else if (byte >= 0x80) {
            // Bytes that are not UTF-8 become U+FFFD, so the output stays valid JSON.
            const std::size_t length = Utf8SequenceLength(value.substr(i));
            // Only one byte is consumed here, so a cut sequence such as 0xe2 0x82 yields two
            // replacements.
            if (length == 0) {
                out_.append("\\ufffd");
            } else {
                out_.append(value.substr(i, length));
                // One less than the length, because the shared increment below adds the last step.
                i += length - 1;
            }
        } else {
            out_.push_back(c);
        }
        ++i;
    }
    out_.push_back('"');
}

void JsonWriter::Int(std::int64_t value) {
    Number(value);
}

void JsonWriter::Float(double value) {
    // JSON has no NaN or infinity, so both are written as null.
    if (std::isfinite(value)) {
        Number(value);
    } else {
        Null();
    }
}

// Kept apart from the double overload so the value is not widened first: as a double, 0.1f is
// 0.10000000149011612.
void JsonWriter::Float(float value) {
    if (std::isfinite(value)) {
        Number(value);
    } else {
        Null();
    }
}

template <class T>
void JsonWriter::Number(T value) {
    Separate();
    // The longest 64-bit integer takes 20 characters with its sign. No terminator is written, so
    // the returned end pointer sets the length.
    char buffer[32];
    if constexpr (std::is_floating_point_v<T>) {
        out_.append(buffer, WriteShortest(buffer, buffer + sizeof buffer, value));
    } else {
        out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    }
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
