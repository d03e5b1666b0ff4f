#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Writes one compact JSON value into a string, with commas and escapes handled. Numbers are
// printed the same way on every machine, so dumps compare byte for byte.
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void String(std::string_view value);
    void Int(std::int64_t value);
    // Shortest form that reads back as the same number ("null" for non-finite values); a float
    // prints as the float it is, so 0.002f is 0.002.
    void Float(double value);
    void Float(float value);
    void Bool(bool value);
    void Null();

    // A key and its value, for objects written field by field.
    void Field(std::string_view key, std::string_view value) {
        Key(key);
        String(value);
    }
    void Field(std::string_view key, const char* value) {
        Key(key);
        String(value);
    }
    void Field(std::string_view key, int value) {
        Key(key);
        Int(value);
    }
    void Field(std::string_view key, float value) {
        Key(key);
        Float(value);
    }
    void Field(std::string_view key, bool value) {
        Key(key);
        Bool(value);
    }

    const std::string& str() const { return out_; }

  private:
    void Separate();
    // Shortest form of an integer, double or float (std::to_chars).
    template <class T>
    void Number(T value);
    std::string out_;
    bool needComma_ = false;
};

}  // namespace engine
