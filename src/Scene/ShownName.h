#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace scene {

// The longest name shown, in code points, before the label cuts it to its width.
inline constexpr std::size_t kLongestShownName = 40;

// A name from outside the game (the online service's players) as the game shows it: valid UTF-8
// (a bad byte shows as U+FFFD), without control, line-breaking or direction-changing characters,
// spaces run together and trimmed, at most kLongestShownName code points; "-" when nothing is left.
std::string CleanName(std::string_view raw);

// Writes `words` into `label` on one line, at the largest font size from `largest` down to
// `smallest` at which they fit its width; where they do not fit even at `smallest`, as many of
// them as do, then an ellipsis. Never cuts a letter from its marks.
void WriteOnOneLine(engine::Text& label, std::string_view words, float largest, float smallest);

}  // namespace scene
