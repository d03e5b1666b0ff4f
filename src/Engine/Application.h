#pragma once

#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Other };

// Language codes as the platform reports them; saved in the store, so the numbers never change.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English = 10,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian = 20,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian = 30,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified = 40,
    ChineseTraditional,
    Hindi,
    Unknown = 43
};

// The name of a language code ("English"), or "Unknown" outside the enumeration.
const char* SystemLanguageName(int code);

// What the device offers the game. Each backend provides one.
class Application {
  public:
    virtual ~Application() = default;
    virtual SystemLanguage systemLanguage() const = 0;
    virtual RuntimePlatform platform() const = 0;
    virtual void OpenURL(std::string_view url) = 0;
    virtual void Quit() = 0;
};

// Events the game reports for the driver's transcript and for tools ("STATE", "SOUND", ...).
// The game calls it only when something happens, never every frame.
class Telemetry {
  public:
    virtual ~Telemetry() = default;
    virtual void Report(std::string_view kind, std::string_view detail) = 0;
};

}  // namespace engine
