#pragma once

#include <string>
#include <vector>

#include "Engine/Text.h"
#include "Engine/TextLayout.h"
#include "Platform/Sdl/FontLibrary.h"
#include "Platform/Sdl/TextWrap.h"

namespace sdl {

// Lays labels out with the real fonts. Lines are decided at one reference size, relative to the
// label's font size, so the line count does not depend on the window's scale and the drawn
// lines are exactly the counted ones.
class SdlTextLayout : public engine::TextLayout {
  public:
    static constexpr int kLayoutPixels = 64;

    explicit SdlTextLayout(FontLibrary& fonts);

    int CountLines(const engine::Text& text) override;
    float LineSpacing(const engine::Text& text) override;
    // The label's lines; valid until the next call.
    const std::vector<LineRange>& Lay(const engine::Text& text);

    // `piece` copied with a terminating zero into storage reused between calls.
    const char* Terminated(std::string_view piece);

  private:
    FontLibrary& fonts_;
    TextWrapper wrapper_;
    std::vector<LineRange> lines_;
    std::string scratch_;
    engine::EstimatedTextLayout estimate_;
};

}  // namespace sdl
