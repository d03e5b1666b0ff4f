/*
 * Keeps a bounded set of open fonts, keyed by script, weight, pixel size and outline. Get returns
 * a match or has Prepare set up a slot, reusing the least recently used one when all are taken. A
 * returned font belongs to the library and may be resized or closed by a later Get, so callers
 * must not hold on to it.
 */
#include "Platform/Sdl/FontLibrary.h"

#include <algorithm>

namespace sdl {

FontLibrary::FontLibrary(const engine::Log& log) : FontLibrary(log, FontFilesLookup().Take(log)) {}

FontLibrary::FontLibrary(const engine::Log& log, FontFiles files)
    : log_(log), files_(std::move(files)) {
    FillGaps();
    open_.reserve(kOpenFonts);
}

FontLibrary::~FontLibrary() {
    for (Open& slot : open_) {
        TTF_CloseFont(slot.font);
    }
}

// The other weight of the same script is tried first, then script 0, whose own gaps are filled
// first because the loop starts there. If script 0 has no file either, the entry stays empty and
// Prepare fails.
void FontLibrary::FillGaps() {
    for (std::size_t s = 0; s < kScriptCount; ++s) {
        for (int bold = 0; bold < 2; ++bold) {
            if (files_[s][bold].empty()) {
                files_[s][bold] = files_[s][1 - bold];
            }
        }
        for (int bold = 0; bold < 2; ++bold) {
            if (files_[s][bold].empty()) {
                files_[s][bold] = files_[0][bold];
            }
        }
    }
}

const std::string& FontLibrary::FileOf(Script script, bool bold) const {
    return files_[static_cast<std::size_t>(script)][bold ? 1 : 0];
}

TTF_Font* FontLibrary::Get(Script script, bool bold, int pixelSize, int outline) {
    // Clamping comes before the search, so sizes 1000 and 1500 share one slot.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    outline = std::clamp(outline, 0, 200);
    const auto same = [&](const Open& slot) {
        return slot.script == script && slot.bold == bold && slot.pixelSize == pixelSize &&
               slot.outline == outline;
    };
    if (auto found = std::find_if(open_.begin(), open_.end(), same); found != open_.end()) {
        found->lastUse = ++uses_;
        return found->font;
    }
    Open* slot = nullptr;
    if (open_.size() < kOpenFonts) {
        slot = &open_.emplace_back();
    } else {
        slot = &*std::min_element(open_.begin(), open_.end(), [](const Open& a, const Open& b) {
            return a.lastUse < b.lastUse;
        });
    }
    if (!Prepare(*slot, script, bold, pixelSize, outline)) {
        // A failed Prepare leaves the slot's font null; removing the slot keeps it from matching a
        // later request.
        open_.erase(open_.begin() + (slot - open_.data()));
        return nullptr;
    }
    slot->lastUse = ++uses_;
    return slot->font;
}

bool FontLibrary::Prepare(Open& slot, Script script, bool bold, int pixelSize, int outline) {
    const std::string& file = FileOf(script, bold);
    // Compares files using the slot's old script and weight, so this must precede the assignments
    // below. Scripts that share a file only need a new size, which saves reopening it.
    const bool reusable = slot.font != nullptr && FileOf(slot.script, slot.bold) == file &&
                          TTF_SetFontSize(slot.font, pixelSize) == 0;
    if (!reusable) {
        TTF_CloseFont(slot.font);
        slot.font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    }
    if (slot.font == nullptr) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            log_.Error("Fonts: cannot open a font for " + std::string(ScriptCode(script)) +
                       (file.empty() ? std::string(" (none found)") : " (" + file + ")") + ": " +
                       TTF_GetError());
        }
        return false;
    }
    slot.script = script;
    slot.bold = bold;
    slot.pixelSize = pixelSize;
    slot.outline = outline;
    TTF_SetFontScriptName(slot.font, ScriptCode(script));
    TTF_SetFontDirection(slot.font, TTF_DIRECTION_LTR);
    TTF_SetFontOutline(slot.font, outline);
    TTF_SetFontHinting(slot.font, TTF_HINTING_LIGHT);
    return true;
}

}  // namespace sdl
