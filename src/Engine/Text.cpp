/*
 * Keeps a label's words and caches their line count, recounting when the revision, the object's
 * width or the font size differs from the last count.
 */
#include "Engine/Text.h"

#include "Engine/GameObject.h"
#include "Engine/TextLayout.h"
#include "Engine/World.h"

namespace engine {

void Text::SetText(std::string_view text) {
    if (text_ == text) {
        return;
    }
    text_.assign(text);
    ++revision_;
}

int Text::lineCount() {
    const float width = gameObject().transform.size.x;
    if (layoutRevision_ != revision_ || layoutWidth_ != width || layoutSize_ != fontSize) {
        lines_ = world().textLayout().CountLines(*this);
        layoutRevision_ = revision_;
        layoutWidth_ = width;
        layoutSize_ = fontSize;
    }
    return lines_;
}

float Text::lineHeight() const {
    // The spacing is in ems, so the font size turns it into the label's units.
    return world().textLayout().LineSpacing(*this) * fontSize;
}

}  // namespace engine
