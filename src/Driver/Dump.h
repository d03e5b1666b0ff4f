#pragma once

#include <string>

namespace driver {

class Session;

// The DUMP object of a session, on one line: frame, time, the game's own fields, then the saved
// store (sorted by key), every indexed object's active-in-hierarchy and every indexed text.
std::string DumpJson(const Session& session);

}  // namespace driver
