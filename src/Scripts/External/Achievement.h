#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Component.h"
#include "GPGSIds.h"

namespace game {

// The games service's achievements: signs the player in when it first becomes active, reports
// the seven achievements and opens the service's achievements screen. Reports are
// fire-and-forget; the game plays the same without a signed-in player.
class Achievement : public engine::Component {
  public:
    enum class Name : std::int32_t {
        WinNovice = 0,
        WinExpert = 1,
        WinMaster = 2,
        Limitless3r = 3,
        Limitless6r = 4,
        Limitless9r = 5,
        Limitless15r = 6
    };

    static inline Achievement* instance = nullptr;

    // What each Name reports.
    static constexpr std::string_view achievement_novice = GPGSIds::achievement_novice;
    static constexpr std::string_view achievement_expert = GPGSIds::achievement_expert;
    static constexpr std::string_view achievement_master = GPGSIds::achievement_master;
    static constexpr std::string_view achievement_limitless3r =
        GPGSIds::achievement_break_the_limits;
    static constexpr std::string_view achievement_limitless6r =
        GPGSIds::achievement_break_more_limits;
    static constexpr std::string_view achievement_limitless9r =
        GPGSIds::achievement_you_are_a_machine;
    static constexpr std::string_view achievement_limitless15r =
        GPGSIds::achievement_transcendental_power_proved;

    // A sign-in this component requested is still running.
    bool Authenticating() const { return authenticating; }
    // The client has the local player signed in.
    bool Authenticated() const;

    // The service's achievements screen; without a signed-in player the expert letter instead.
    void ShowAchievementsUI();
    // Reports `name` as fully achieved (also when nobody is signed in: the client decides).
    void UnlockAchievement(Name name);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool authenticating = false;
};

// "WinNovice", ...; the number in decimal for a value outside the enumeration.
std::string AchievementName(Achievement::Name name);

}  // namespace game
