/*
 * Checks a text against the JSON grammar by recursive descent, without building a value. Document
 * reads one value and demands the end of the text after it; Value picks a rule from the next byte,
 * and objects and arrays come back to it through Sequence. The rules share one read position,
 * which only moves forward. A rule that fails may leave it part-way, which does no harm because
 * the failure goes straight up and nothing is tried again from there.
 */
#include "JsonCheck.h"

#include <cctype>

namespace driver_test {

namespace {

class JsonChecker {
  public:
    explicit JsonChecker(std::string_view text) : text_(text) {}

    bool Document() {
        SkipSpace();
        if (!Value(0)) {
            return false;
        }
        SkipSpace();
        // Anything after the value fails the text: in "1 2" the position stops at the 2.
        return at_ == text_.size();
    }

  private:
    // Bounds the recursion, and with it the stack. The outermost value has depth 0, so 64 arrays
    // may surround a number, and a 65th makes the text fail.
    static constexpr int kMaxDepth = 64;

    bool More() const { return at_ < text_.size(); }
    char Peek() const { return More() ? text_[at_] : '\0'; }
    bool Eat(char c) {
        // Peek gives '\0' at the end as well as for a real zero byte, so More has to tell them
        // apart.
        if (Peek() != c || !More()) {
            return false;
        }
        ++at_;
        return true;
    }
    void SkipSpace() {
        while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
            ++at_;
        }
    }
    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" simply compares unequal.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }
    bool Digits() {
        const std::size_t start = at_;
        while (More() && std::isdigit(static_cast<unsigned char>(Peek()))) {
            ++at_;
        }
        return at_ > start;
    }
    bool Number() {
        Eat('-');
        if (Eat('0')) {
            // A leading zero must stand alone: "0" and "0.5" pass, "01" does not.
            if (std::isdigit(static_cast<unsigned char>(Peek()))) {
                return false;
            }
        } else if (!Digits()) {
            return false;
        }
        if (Eat('.') && !Digits()) {
            return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (!Eat('+')) {
                Eat('-');
            }
            return Digits();
        }
        return true;
    }
    // One UTF-8 encoded code point (not a control character) of a string.
    bool CodePoint() {
        const auto lead = static_cast<unsigned char>(text_[at_]);
        int extra = 0;
        // The smallest code point that needs this many bytes; a lower result means an overlong
        // encoding.
        unsigned min = 0;
        if (lead < 0x20) {
            return false;
        } else if (lead < 0x80) {
            extra = 0;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            min = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            min = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // The mask keeps the lead byte's payload: five, four or three bits for one, two or three
        // extra bytes. For C3 A9 it keeps 3, and the next byte makes it (3 << 6) | 0x29, which is
        // 0xE9.
        unsigned point = extra == 0 ? lead : (lead & (0x3f >> extra));
        ++at_;
        for (int i = 0; i < extra; ++i) {
            if (!More() || (static_cast<unsigned char>(Peek()) & 0xc0) != 0x80) {
                return false;
            }
            point = (point << 6) | (static_cast<unsigned char>(Peek()) & 0x3f);
            ++at_;
        }
        return point >= min && point <= 0x10ffff && (point < 0xd800 || point > 0xdfff);
    }
    bool String() {
        if (!Eat('"')) {
            return false;
        }
        while (More() && Peek() != '"') {
            if (Eat('\\')) {
                const char escape = Peek();
                // After a backslash that ends the text this steps one past the end, but the '\0'
                // from Peek is no valid escape, so String fails before reading on.
                ++at_;
                if (escape == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        if (!std::isxdigit(static_cast<unsigned char>(Peek())) || !More()) {
                            return false;
                        }
                        ++at_;
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                    return false;
                }
            } else if (!CodePoint()) {
                return false;
            }
        }
        return Eat('"');
    }
    // Starts after the opening bracket. Only a sequence empty from the start may lack an item;
    // after a comma one is required, so "[1,]" fails.
    template <class Item>
    bool Sequence(char close, Item item) {
        SkipSpace();
        if (Eat(close)) {
            return true;
        }
        do {
            SkipSpace();
            if (!item()) {
                return false;
            }
            SkipSpace();
        } while (Eat(','));
        return Eat(close);
    }
    bool Value(int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        switch (Peek()) {
            case '{':
                ++at_;
                // Keys are not remembered, so a repeated key passes.
                return Sequence('}', [&] {
                    if (!String()) {
                        return false;
                    }
                    SkipSpace();
                    if (!Eat(':')) {
                        return false;
                    }
                    SkipSpace();
                    return Value(depth + 1);
                });
            case '[':
                ++at_;
                return Sequence(']', [&] { return Value(depth + 1); });
            case '"':
                return String();
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                // Any other byte lands here, as does an empty text, and fails for want of a digit.
                return Number();
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

bool IsValidJson(std::string_view text) {
    return JsonChecker(text).Document();
}

}  // namespace driver_test
