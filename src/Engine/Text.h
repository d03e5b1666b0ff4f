#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/AssetName.h"
#include "Engine/Component.h"
#include "Engine/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

// A text label in its object's rectangle. Setting the same text again changes nothing, so a
// label refreshed every frame allocates only when its words really change.
class Text : public Component {
  public:
    void SetText(std::string_view text);
    const std::string& text() const { return text_; }

    float fontSize = 60;  // canvas units (or the parent's units)
    Color color{0.12f, 0.08f, 0.06f, 1};
    TextAlign align = TextAlign::Center;
    bool wrap = true;  // wrap at the rectangle's width
    bool bold = true;
    float outlineWidth = 0;
    Color outlineColor{0.12f, 0.08f, 0.06f, 1};
    // The language the text is in, for the font and shaping ("" = the game's current one).
    AssetName language;

    // Lines the backend's layout gives the text at its size and width (cached until it changes).
    int lineCount();
    // From one line to the next in the backend's font for the text, in the label's units.
    float lineHeight() const;
    // Bumps whenever the words change, for the backends' render caches.
    std::uint32_t revision() const { return revision_; }

  private:
    std::string text_;
    std::uint32_t revision_ = 1;
    std::uint32_t layoutRevision_ = 0;
    float layoutWidth_ = -1;
    float layoutSize_ = -1;
    int lines_ = 0;
};

}  // namespace engine
