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
    void Float(double value);  // shortest round-trip form, "null" for non-finite values
    void Bool(bool value);
    void Null();

    const std::string& str() const { return out_; }

  private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace engine
