#include "Scripts/External/GamesServiceSignIn.h"

#include "Engine/GamesService.h"
#include "Engine/World.h"

namespace game {

void AuthenticateGamesService(engine::World& world, bool& authenticating, bool debugLog) {
    engine::GamesServiceClient& client = world.gamesService();
    const engine::Log& log = world.log();
    if (client.IsAuthenticated() || authenticating) {
        log.Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    client.Initialize(engine::GamesServiceConfiguration{});
    if (debugLog) {
        client.SetDebugLogEnabled(true);
    }
    client.Activate();
    authenticating = true;
    // The components live as long as the scene, and a client delivers nothing once the scene is
    // gone, so the flag is still there when this runs.
    client.Authenticate([&authenticating, &log](bool success) {
        authenticating = false;
        if (success) {
            log.Info("Login successful!");
        } else {
            log.Warning("[Error] Failed to sign in with Google Play Games.");
        }
    });
}

}  // namespace game
