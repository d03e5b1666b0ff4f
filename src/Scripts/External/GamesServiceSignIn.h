#pragma once

namespace engine {
class World;
}

namespace game {

// The sign-in that Achievement and LeaderBoard each request when they first become active, each
// with its own `authenticating` flag: a component that already has a request running, or finds
// the player signed in, only warns. `debugLog` switches the client's debug log on first.
void AuthenticateGamesService(engine::World& world, bool& authenticating, bool debugLog);

}  // namespace game
