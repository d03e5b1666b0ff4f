#pragma once

#include <string>

#include "balance/BalanceTable.h"

namespace balance {

// The table as an SVG chart: one panel per mode, one line per opponent (Endless: per round),
// taps a second across, the share of rounds won up.
std::string TableSvg(const BalanceTable& table);

}  // namespace balance
