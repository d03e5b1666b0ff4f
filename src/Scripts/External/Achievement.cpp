/*
 * Maps the game's achievement names to the games service's ids and passes each on twice, to the
 * world's report and to the service client. Awake publishes the component through the static
 * `instance`; Start then requests the sign-in, whose result arrives in a callback that clears
 * `authenticating`. Opening the achievements screen asks the client for the sign-in state on each
 * call, while unlocking skips that check.
 */
#include "Scripts/External/Achievement.h"

#include "Engine/GamesService.h"
#include "Engine/World.h"
#include "Scripts/External/GamesServiceSignIn.h"
#include "Scripts/Logic/GameCore.h"

namespace game {

std::string AchievementName(Achievement::Name name) {
    switch (name) {
        case Achievement::Name::WinNovice:
            return "WinNovice";
        case Achievement::Name::WinExpert:
            return "WinExpert";
        case Achievement::Name::WinMaster:
            return "WinMaster";
        case Achievement::Name::Limitless3r:
            return "Limitless3r";
        case Achievement::Name::Limitless6r:
            return "Limitless6r";
        case Achievement::Name::Limitless9r:
            return "Limitless9r";
        case Achievement::Name::Limitless15r:
            return "Limitless15r";
    }
    // Reached only by a value cast from outside the enumeration: 9 comes back as "9", so the log
    // line still tells which value was passed.
    return std::to_string(static_cast<std::int32_t>(name));
}

void Achievement::Awake() {
    instance = this;
}

void Achievement::Start() {
    AuthenticateGamesService(world(), authenticating, false);
}

void Achievement::OnDestroy() {
    // A newer component may have taken over `instance` in its own Awake; clearing it
    // unconditionally would drop that one.
    if (instance == this) {
        instance = nullptr;
    }
}

bool Achievement::Authenticated() const {
    return world().gamesService().IsAuthenticated();
}

void Achievement::ShowAchievementsUI() {
    if (Authenticated()) {
        world().gamesService().ShowAchievementsUI();
    } else {
        // Whatever the player's progress: the button always has something to show.
        GameCore::instance->DlgLetterExpert();
    }
}

void Achievement::UnlockAchievement(Name name) {
    world().log().Info("Achievement:unlockAchievement:" + AchievementName(name));
    std::string_view id;
    switch (name) {
        case Name::WinNovice:
            id = achievement_novice;
            break;
        case Name::WinExpert:
            id = achievement_expert;
            break;
        case Name::WinMaster:
            id = achievement_master;
            break;
        case Name::Limitless3r:
            id = achievement_limitless3r;
            break;
        case Name::Limitless6r:
            id = achievement_limitless6r;
            break;
        case Name::Limitless9r:
            id = achievement_limitless9r;
            break;
        case Name::Limitless15r:
            id = achievement_limitless15r;
            break;
        // Leaves before both reports, so an unknown value produces just the log line above and no
        // empty id goes out.
        default:
            return;  // no achievement of ours
    }
    world().Report("ACHIEVEMENT", id);
    world().gamesService().ReportProgress(id, 100.0, [](bool) {});
}

}  // namespace game
