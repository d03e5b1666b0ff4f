#pragma once

#include <string_view>

namespace engine {

class Text;

// How a backend lays text out: the number of lines a label takes at its size and width.
class TextLayout {
  public:
    virtual ~TextLayout() = default;
    virtual int CountLines(const Text& text) = 0;
};

// A deterministic estimate for headless runs: every code point is 0.55 em wide (Thai combining
// marks and other zero-width points count nothing), words wrap at spaces, '\n' breaks. Invalid
// UTF-8 counts one point a byte. An empty text has no lines; a text without wrapping one a '\n'.
class EstimatedTextLayout : public TextLayout {
  public:
    int CountLines(const Text& text) override;
};

}  // namespace engine
