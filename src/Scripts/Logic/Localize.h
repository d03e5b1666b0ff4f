#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Component.h"
#include "Scripts/Logic/LanguageTable.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace game {

// Shows its object's text label in the player's language. The label's text in the scene is its
// key, read when the label is first enabled; one table, shared by every Localize, maps the keys
// to the loaded language's texts, read from the resource "Locale/" + the language's name. The
// first label enabled in a run applies the player's language, stored under "locale" as a
// language code (on a first start the device's); languages without a resource show English.
class Localize : public engine::Component {
  public:
    static constexpr const char* PLAYER_PREF_LOCALE = "locale";
    static constexpr const char* DIRECTORY = "Locale/";
    // The languages the game offers, in the order the language button cycles through them.
    static constexpr std::array<engine::SystemLanguage, 8> kOfferedLanguages = {
        engine::SystemLanguage::English, engine::SystemLanguage::Indonesian,
        engine::SystemLanguage::Korean,  engine::SystemLanguage::Portuguese,
        engine::SystemLanguage::Russian, engine::SystemLanguage::Thai,
        engine::SystemLanguage::Turkish, engine::SystemLanguage::Vietnamese,
    };

    // The shared language state belongs to one run of the game. Each scene is such a run (the
    // tests build many in one process), so the scene's build calls this before anything wakes:
    // it forgets what an earlier scene loaded and reads the store and resources of `world`.
    static void BeginScene(engine::World& world);

    // The stored "locale", or the device's language when none is stored.
    static engine::SystemLanguage PlayerLanguage();
    // Stores the code under "locale" and saves the store.
    static void SetPlayerLanguage(engine::SystemLanguage language);
    // Makes `language` the player's and shows it on every active label (loaded again even when
    // it is the one already loaded).
    static void SetLanguage(engine::SystemLanguage language);
    // The offered languages; none until the first Localize first becomes active.
    static const std::optional<std::vector<engine::SystemLanguage>>& AvailableLanguages() {
        return availableLanguages;
    }
    // The language after `lang` in the cycle; English after the last and after any code that is
    // not offered.
    static engine::SystemLanguage GetNextLanguage(engine::SystemLanguage lang);
    // A code's resource name and label ("English"). A number outside the codes (an edited save)
    // is named by its decimal digits, which no resource has, so it falls back to English.
    static std::string LanguageName(engine::SystemLanguage code);
    // The name of the language whose table is loaded; none before the first load.
    static const std::optional<std::string>& LoadedLanguage() { return currentLanguage; }

    // Gives the label a new key and shows its text at once (the key itself when the table has
    // no such line).
    void SetLocalizationKey(std::string_view newKey);
    const std::optional<std::string>& key() const { return _key; }
    engine::Text* label() const { return text_; }

    void Awake() override;
    void OnEnable() override;

  private:
    static void SetCurrentLanguage(std::string_view value);
    static void SetAvailableLanguages();
    static int GetIndexOfLanguage(engine::SystemLanguage lang);
    static int GetNextIndexOfLanguage(int index);
    static void UpdateActiveLabels(engine::GameObject& object);
    void UpdateLocale();
    void Reload();
    void FirstActivation();

    std::optional<std::string> _key;
    engine::Text* text_ = nullptr;
    bool activated_ = false;

    // Shared by every Localize of the scene; BeginScene starts them afresh.
    static inline engine::World* world_ = nullptr;
    static inline std::optional<std::string> currentLanguage;
    static inline bool isLanguageSettled = false;
    static inline LanguageDict languageDict;
    static inline std::optional<std::string> txtFile;
    static inline std::optional<std::vector<engine::SystemLanguage>> availableLanguages;
};

}  // namespace game
