#pragma once

#include <string_view>

#include "Engine/Application.h"

namespace sdl {

// The language of a locale's ISO 639 code ("th", "pt", "ko"; the country is ignored), or Unknown.
engine::SystemLanguage LanguageOfLocale(std::string_view language);

// The user's first preferred language that we know, English when none is known.
engine::SystemLanguage PreferredSystemLanguage();

}  // namespace sdl
