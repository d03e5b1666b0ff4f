#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// One laid-out line: a range of the text.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Greedy word wrap: lines break at spaces, at U+200B ZERO WIDTH SPACE (which Thai texts carry
// between their words, as Thai writes no spaces) and at '\n'. The breaks between two lines belong
// to neither, nor do zero width spaces at a paragraph's start. A word wider than the line breaks
// between letters (never before a combining mark, so Thai vowels and tones stay on their
// consonant). The measure gives the shaped width of a piece of text (a zero width space inside
// one takes none); the ranges are written into `lines` (its storage is reused).
class TextWrapper {
  public:
    using Measure = std::function<int(std::string_view piece)>;

    void Wrap(std::string_view text, int maxWidth, bool wrap, const Measure& measure,
              std::vector<LineRange>& lines);

  private:
    void WrapParagraph(std::string_view text, std::size_t begin, std::size_t end, int maxWidth,
                       const Measure& measure, std::vector<LineRange>& lines);
    // The end of the longest run of whole letters from `begin` that fits (at least one letter).
    std::size_t FittingPrefix(std::string_view text, std::size_t begin, std::size_t end,
                              int maxWidth, const Measure& measure) const;
};

}  // namespace sdl
