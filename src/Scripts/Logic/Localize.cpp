/*
 * Keeps one language table for the whole scene and writes its texts into the labels. The first
 * label to be enabled settles the language: the stored code becomes a name, the name a resource,
 * and the resource the table. Each label then looks up its own key in that table. A later language
 * change reloads the table and walks the object tree from the root to refresh the active labels.
 * The static state depends on the world pointer, so BeginScene must run before the other static
 * functions that use it.
 */
#include "Scripts/Logic/Localize.h"

#include <string>

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Text.h"
#include "Engine/World.h"

namespace game {

namespace {

constexpr const char* kEnglish = "English";

}  // namespace

void Localize::BeginScene(engine::World& world) {
    world_ = &world;
    currentLanguage.reset();
    // Makes the next label that is enabled apply the player's language again, which refills the
    // table emptied below.
    isLanguageSettled = false;
    languageDict.clear();
    txtFile.reset();
    availableLanguages.reset();
}

engine::SystemLanguage Localize::PlayerLanguage() {
    const engine::World& world = *world_;
    const auto system = static_cast<std::int32_t>(world.application().systemLanguage());
    return static_cast<engine::SystemLanguage>(world.store().GetInt(PLAYER_PREF_LOCALE, system));
}

void Localize::SetPlayerLanguage(engine::SystemLanguage language) {
    world_->store().SetInt(PLAYER_PREF_LOCALE, static_cast<std::int32_t>(language));
    world_->store().Save();
}

void Localize::SetLanguage(engine::SystemLanguage language) {
    // The order matters: the code is stored first because the next line reads it back through
    // PlayerLanguage, and the labels come last because they need the new table.
    SetPlayerLanguage(language);
    SetCurrentLanguage(LanguageName(PlayerLanguage()));
    UpdateActiveLabels(world_->root());
}

void Localize::UpdateActiveLabels(engine::GameObject& object) {
    // An inactive object ends the walk for its whole subtree. Labels in there call UpdateLocale
    // from OnEnable, by way of Reload.
    if (!object.activeInHierarchy()) {
        return;  // hidden labels catch up when they are shown again
    }
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* localize = dynamic_cast<Localize*>(&object.GetComponentAt(i));
            localize != nullptr && localize->isActiveAndEnabled()) {
            localize->UpdateLocale();
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        UpdateActiveLabels(object.GetChild(i));
    }
}

void Localize::SetCurrentLanguage(std::string_view value) {
    // A blank name keeps the current table and language.
    if (TrimWhiteSpace(value).empty()) {
        return;
    }
    const engine::World& world = *world_;
    using IfMissing = engine::Resources::IfMissing;
    currentLanguage = std::string(value);
    txtFile = world.resources().LoadText(DIRECTORY + *currentLanguage, IfMissing::Quiet);
    // The warning has to be built before currentLanguage is overwritten, as it names the language
    // that was not found.
    if (!txtFile) {
        world.log().Warning(
            engine::FormatText("Missing locale '{0}', loading English.", *currentLanguage));
        currentLanguage = kEnglish;
        txtFile = world.resources().LoadText(DIRECTORY + *currentLanguage, IfMissing::Quiet);
    }
    // Reached without a text only when English could not be loaded either; the table then stays as
    // it was.
    if (!txtFile) {
        world.log().Error(engine::FormatText("Locale Language '{0}' not found!", *currentLanguage));
        return;
    }
    std::vector<std::string> cut;
    // A repeated key is logged but not fatal: the entries read before it are in the table and the
    // labels use them.
    if (const auto repeated = ReadLanguageTable(*txtFile, languageDict, &cut)) {
        world.log().Error("Locale '" + *currentLanguage + "' has the key '" + *repeated +
                          "' twice; the lines after its second one are not read");
    }
    if (!cut.empty()) {
        world.log().Warning("Locale '" + *currentLanguage + "' has " + std::to_string(cut.size()) +
                            " texts longer than " + std::to_string(kMaxLanguageValueBytes) +
                            " bytes, each cut there (the first: '" + cut.front() + "')");
    }
}

std::string Localize::LanguageName(engine::SystemLanguage code) {
    const int number = static_cast<int>(code);
    // Keeps numbers outside 0..Unknown away from the name lookup.
    if (number < 0 || number > static_cast<int>(engine::SystemLanguage::Unknown)) {
        return std::to_string(number);
    }
    return engine::SystemLanguageName(number);
}

void Localize::SetAvailableLanguages() {
    availableLanguages.emplace(kOfferedLanguages.begin(), kOfferedLanguages.end());
}

int Localize::GetIndexOfLanguage(engine::SystemLanguage lang) {
    for (std::size_t i = 0; i < kOfferedLanguages.size(); ++i) {
        if (kOfferedLanguages[i] == lang) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Localize::GetNextIndexOfLanguage(int index) {
    const int count = static_cast<int>(kOfferedLanguages.size());
    // With eight languages, index 2 leads to 3, while 7 (the last) and -1 (not offered) both lead
    // to 0, which is English.
    return index == -1 || index >= count - 1 ? 0 : index + 1;
}

engine::SystemLanguage Localize::GetNextLanguage(engine::SystemLanguage lang) {
    // The offered list is fixed, so the cycle needs no component to have woken first.
    return kOfferedLanguages[static_cast<std::size_t>(
        GetNextIndexOfLanguage(GetIndexOfLanguage(lang)))];
}

void Localize::Awake() {
    // Does nothing when BeginScene has already run for this world. Otherwise it drops the state of
    // another world before this label uses it.
    if (world_ != &world()) {
        BeginScene(world());  // a scene built without the game's build (a test's own)
    }
    text_ = gameObject().GetComponent<engine::Text>();
}

void Localize::OnEnable() {
    // On the first enable a label without a key gets no text here, so its text is still the key
    // when FirstActivation reads it. activated_ then prevents a second reading, which would take
    // the translated text for a key.
    Reload();
    if (!activated_) {
        activated_ = true;
        FirstActivation();
    }
}

// Right after the first enable rather than at the component's Start (a frame later), so the
// first frame a label is seen in already shows its line, not its key.
void Localize::FirstActivation() {
    SetAvailableLanguages();
    if (text_ != nullptr) {
        _key = text_->text();
    }
    Reload();
}

void Localize::Reload() {
    if (!isLanguageSettled) {
        isLanguageSettled = true;
        // SetLanguage also stores what it is given, so a first start writes the device's language
        // to the store and later starts read that instead of asking the device.
        SetLanguage(PlayerLanguage());
    }
    UpdateLocale();
}

void Localize::UpdateLocale() {
    if (text_ == nullptr || !_key || _key->empty()) {
        return;
    }
    const auto found = languageDict.find(*_key);
    // An unknown key leaves the label's text untouched.
    if (found == languageDict.end()) {
        return;
    }
    const std::string& line = found->second;
    // Most lines have no break: shown as they are, with no copy.
    if (line.find("\\n") == std::string::npos) {
        text_->SetText(line);
    } else {
        text_->SetText(WithLineBreaks(line));
    }
}

void Localize::SetLocalizationKey(std::string_view newKey) {
    _key = std::string(newKey);
    if (text_ != nullptr) {
        // Shown first so that a key missing from the table replaces the previous text;
        // UpdateLocale overwrites it when a line is found.
        text_->SetText(newKey);
    }
    UpdateLocale();
}

}  // namespace game
