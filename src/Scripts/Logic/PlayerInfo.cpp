/*
 * Reads and writes the player's progress and settings straight through the world's key-value
 * store. Awake publishes the instance, fills in missing keys, repairs the stored modes and saves
 * once. After that, getters read the store afresh, and setters write to it and save. Mode values
 * pass through ReadMode, which can itself write a correction, so even a const mode getter may
 * change the store. Unlocking and switching rely on the modes being numbered in the order they
 * open.
 */
#include "Scripts/Logic/PlayerInfo.h"

#include <algorithm>
#include <string>

#include "Engine/World.h"
#include "Scripts/Logic/GameCore.h"

namespace game {

engine::KeyValueStore& PlayerInfo::store() const {
    return world().store();
}

void PlayerInfo::Awake() {
    instance = this;
    GenerateDefaultKeys();
    // An edited save is brought back to the modes now, so this save keeps the repair.
    ReadMode(_unlockedMode);
    ReadMode(_currentMode);
    Save();
}

void PlayerInfo::GenerateDefaultKeys() {
    GenerateKey(_unlockedMode, 0);
    GenerateKey(_currentMode, 0);
    GenerateKey(_defeatLevel, 0);
    GenerateKey(_endlessBestRecord, 0);
    GenerateKey(highScore, 0);
    GenerateKey(soundVolume, 1);
    GenerateKey(musicVolume, 1);
}

void PlayerInfo::OnDestroy() {
    // If another PlayerInfo has woken since, it owns the pointer by now, and destroying this one
    // must not clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

int PlayerInfo::ReadMode(const std::string& key) const {
    const std::int32_t stored = store().GetInt(key);
    const std::int32_t mode = std::clamp(stored, static_cast<std::int32_t>(Mode::Begin),
                                         static_cast<std::int32_t>(Mode::Endless));
    if (mode != stored) {
        // A mode the game does not know would lock the lobby: read the nearest one, and keep it.
        world().log().Warning("Stored " + key + " " + std::to_string(stored) +
                              " is not a mode; read as " + std::to_string(mode));
        // With the nearest mode written back, the next read finds a valid number and does not warn
        // again. Saving is left to the caller.
        store().SetInt(key, mode);
    }
    return mode;
}

int PlayerInfo::CurrentMode() const {
    return ReadMode(_currentMode);
}
int PlayerInfo::UnlockedMode() const {
    return ReadMode(_unlockedMode);
}
int PlayerInfo::DefeatLevel() const {
    return store().GetInt(_defeatLevel);
}
int PlayerInfo::EndlessBestRecord() const {
    return store().GetInt(_endlessBestRecord);
}
int PlayerInfo::HighScore() const {
    return store().GetInt(highScore);
}
int PlayerInfo::GetSoundVolume() const {
    return store().GetInt(soundVolume);
}
int PlayerInfo::GetMusicVolume() const {
    return store().GetInt(musicVolume);
}

void PlayerInfo::GenerateKey(const std::string& keyName, int defaultValue) {
    // Existing values are left alone, so running this at each Awake cannot reset progress.
    if (!store().HasKey(keyName)) {
        store().SetInt(keyName, defaultValue);
    }
}

void PlayerInfo::Save() {
    store().Save();
}

// More than a question: on Begin it also moves the player to Easy and saves. Easy is open without
// looking at the unlocked mode.
bool PlayerInfo::CheckIfCanEnter() {
    const int mode = CurrentMode();
    constexpr int easy = static_cast<int>(Mode::Easy);
    switch (static_cast<Mode>(mode)) {
        case Mode::Begin:
            // The very first round: Begin becomes Easy.
            SetUnlockedMode(easy);
            store().SetInt(_currentMode, easy);
            Save();
            return true;
        case Mode::Easy:
            return true;
        case Mode::Normal:
        case Mode::Hard:
        case Mode::Endless:
            // Compares mode numbers, so unlocking one mode also opens those numbered below it.
            return UnlockedMode() >= mode;
        default:
            // CurrentMode() reads within the modes, so only a new mode forgotten here lands here.
            world().log().Info("Mode number does not exist : " + std::to_string(mode));
            return false;
    }
}

void PlayerInfo::UnlockNextMode() {
    const int unlocked = UnlockedMode();
    constexpr int hard = static_cast<int>(Mode::Hard);
    // The step starts from the highest unlocked mode, not the current one, so each call opens one
    // more until Endless. On Begin or Endless neither mode changes.
    if (unlocked >= static_cast<int>(Mode::Easy) && unlocked <= hard) {
        SetUnlockedMode(unlocked + 1);
        // Unlocking Endless keeps Hard selected; the next lobby entry moves on to Endless.
        store().SetInt(_currentMode, unlocked == hard ? hard : unlocked + 1);
    }
    Save();
}

void PlayerInfo::SwitchPrev() {
    const int mode = CurrentMode();
    // Stops at Easy, so switching back never returns to Begin.
    if (mode > static_cast<int>(Mode::Easy)) {
        store().SetInt(_currentMode, mode - 1);
    }
    Save();
}

void PlayerInfo::SwitchNext() {
    const int mode = CurrentMode();
    // Does not look at what is unlocked: a locked mode can be selected, and CheckIfCanEnter then
    // refuses it.
    if (mode < static_cast<int>(Mode::Endless)) {
        store().SetInt(_currentMode, mode + 1);
    }
    Save();
}

void PlayerInfo::SetCurrentMode(int newModeNum) {
    // Stored as given; CurrentMode brings a number outside the modes back into range on the next
    // read.
    store().SetInt(_currentMode, newModeNum);
    Save();
}

void PlayerInfo::SetUnlockedMode(int newModeNum) {
    // Only ever raises the stored mode. The save below runs either way and so also keeps earlier
    // unsaved writes.
    if (UnlockedMode() < newModeNum) {
        store().SetInt(_unlockedMode, newModeNum);
    }
    Save();
}

void PlayerInfo::AddDefeatLevel(int enemyId) {
    // Saved at once, so a beaten opponent survives the game being killed before the lobby.
    if (DefeatLevel() < enemyId) {
        store().SetInt(_defeatLevel, enemyId);
        Save();
    }
}

void PlayerInfo::SetEndlessBestRecord(int roundNum) {
    // Equalling the record neither writes nor saves; only a higher round does.
    if (EndlessBestRecord() < roundNum) {
        store().SetInt(_endlessBestRecord, roundNum);
        Save();
    }
}

void PlayerInfo::SetHighScore(int newScore) {
    // Checked here as well as in GameCore::scoreShow, so a lower score from another caller cannot
    // replace the record.
    if (HighScore() < newScore) {
        store().SetInt(highScore, newScore);
        Save();
    }
}

void PlayerInfo::SetSoundVolume(int value) {
    // Unlike the records above, a setting may go down as well as up, so it is written without
    // comparing.
    store().SetInt(soundVolume, value);
    Save();
}

void PlayerInfo::SetMusicVolume(int value) {
    store().SetInt(musicVolume, value);
    Save();
}

}  // namespace game
