#pragma once

#include <string>

#include "balance/BalanceTable.h"

namespace balance {

// What a player needs, in Markdown: for every mode the taps a second that win 50 % and 90 % of the
// rounds against each of its opponents (Endless: per round), and where a rate only times out.
std::string TableSummary(const BalanceTable& table);

}  // namespace balance
