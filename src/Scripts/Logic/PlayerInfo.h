#pragma once

#include <cstdint>
#include <string>

#include "Engine/Component.h"

namespace engine {
class KeyValueStore;
}

namespace game {

// The names of the saved keys. Everyone reads and writes the store with these names; nothing
// keeps a copy of a value.
namespace keys {
inline constexpr const char* UnlockedMode = "UnlockedMode";
inline constexpr const char* CurrentMode = "CurrentMode";
inline constexpr const char* DefeatLevel = "DefeatLevel";
inline constexpr const char* EndlessBestRecord = "EndlessBestRecord";
inline constexpr const char* HighScore = "HighScore";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* Locale = "locale";
}  // namespace keys

// Saved progress and settings. The scene gives it no fields; it only has to exist.
class PlayerInfo : public engine::Component {
  public:
    static inline PlayerInfo* instance = nullptr;

    const std::string _unlockedMode = keys::UnlockedMode;
    const std::string _currentMode = keys::CurrentMode;
    const std::string _defeatLevel = keys::DefeatLevel;
    const std::string _endlessBestRecord = keys::EndlessBestRecord;
    const std::string highScore = keys::HighScore;
    const std::string soundVolume = keys::Sound;
    const std::string musicVolume = keys::Music;

    // Always a Mode (Begin..Endless): an edited value outside is read as the nearest one.
    int CurrentMode() const;
    int UnlockedMode() const;
    int DefeatLevel() const;
    int EndlessBestRecord() const;
    int HighScore() const;
    int GetSoundVolume() const;
    int GetMusicVolume() const;

    void GenerateKey(const std::string& keyName, int defaultValue);
    // Writes the first launch's value of every progress key that is missing; does not save.
    void GenerateDefaultKeys();
    void Save();
    bool CheckIfCanEnter();
    void UnlockNextMode();
    void SwitchPrev();
    void SwitchNext();
    void SetCurrentMode(int newModeNum);
    void SetUnlockedMode(int newModeNum);
    void AddDefeatLevel(int enemyId);
    void SetEndlessBestRecord(int roundNum);
    void SetHighScore(int newScore);
    void SetSoundVolume(int value);
    void SetMusicVolume(int value);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::KeyValueStore& store() const;
    // The mode stored under `key`, brought within Begin..Endless (written back, unsaved, with a
    // warning when it was not).
    int ReadMode(const std::string& key) const;
};

}  // namespace game
