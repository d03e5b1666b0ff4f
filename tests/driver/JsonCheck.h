#pragma once

#include <string_view>

namespace driver_test {

// Whether the text is exactly one valid JSON value (RFC 8259), in valid UTF-8.
bool IsValidJson(std::string_view text);

}  // namespace driver_test
