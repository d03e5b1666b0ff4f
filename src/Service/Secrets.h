#pragma once

#include <string>
#include <string_view>

namespace service {

// A player's secret: 256 random bits from the system, as 64 hex digits.
std::string NewToken();
// SHA-256 of `data` as 64 hex digits. A token is random and long, so its plain hash is what the
// database may keep: nothing short enough to guess hides behind it.
std::string Sha256Hex(std::string_view data);
// A name for a new player: a tavern nickname and a number.
std::string TavernName();

}  // namespace service
