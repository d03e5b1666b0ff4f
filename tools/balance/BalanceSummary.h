#pragma once

#include <string>

#include "balance/BalanceTable.h"

namespace balance {

// What each player needs, in Markdown: per mode and player, the taps a second that win 50 % and
// 90 % of the rounds against each opponent and the mode as a whole (Easy, Normal, Hard), and for
// Endless a choice of rounds and the last round the fastest rate wins half the time.
std::string TableSummary(const BalanceTable& table);

}  // namespace balance
