#pragma once

#include <string_view>

namespace engine {

class Text;

// How a backend lays text out: the number of lines a label takes at its size and width, and how
// far apart its lines are.
class TextLayout {
  public:
    static constexpr float kEstimatedLineSpacing = 1.2f;

    virtual ~TextLayout() = default;
    virtual int CountLines(const Text& text) = 0;
    // From one line to the next, in ems of the label's font size (the font of its script).
    virtual float LineSpacing(const Text& /*text*/) { return kEstimatedLineSpacing; }
};

// A deterministic estimate for headless runs: every code point is 0.55 em wide (Thai combining
// marks and other zero-width points count nothing), words wrap at spaces, '\n' breaks. Invalid
// UTF-8 counts one point a byte. An empty text has no lines; a text without wrapping one a '\n'.
class EstimatedTextLayout : public TextLayout {
  public:
    int CountLines(const Text& text) override;
};

}  // namespace engine
