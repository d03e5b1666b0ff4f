#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// The client's settings. The game builds the default one: no option set.
struct GamesServiceConfiguration {};

// The device's games-services client: sign-in, achievements, the leaderboard and the service's
// own screens. Each backend provides one (the desktop and the headless driver a local one, a phone
// its platform's own). Calls are fire-and-forget: what a report did is only told to its
// completion, which the client may run later, between frames.
class GamesServiceClient {
  public:
    using Completion = std::function<void(bool success)>;

    virtual ~GamesServiceClient() = default;

    virtual void Initialize(const GamesServiceConfiguration& configuration) = 0;
    virtual void SetDebugLogEnabled(bool enabled) = 0;
    // Makes this client the game's games service, so the calls below go to it.
    virtual void Activate() = 0;
    virtual void Authenticate(Completion done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Progress in percent; 100 unlocks the achievement.
    virtual void ReportProgress(std::string_view achievementId, double progress,
                                Completion done) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                             Completion done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
};

}  // namespace engine
