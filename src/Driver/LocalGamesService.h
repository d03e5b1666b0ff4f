#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "Driver/GamesServiceRecords.h"
#include "Engine/GamesService.h"
#include "Engine/Log.h"

namespace scene {
class ServiceScreens;
}

namespace driver {

// The games service of the desktop and of the headless driver, kept on this machine: a sign-in
// completes a few frames after it is asked for (refused when the run says so), unlocked
// achievements and the best scores go to the data folder, and its two screens are the scene's
// overlays. Reports made while nobody is signed in are dropped, as a real service would.
class LocalGamesService : public engine::GamesServiceClient {
  public:
    // Frames between a sign-in request and its completion.
    static constexpr int kSignInFrames = 5;
    // Seconds since 1970, for the day of each record.
    using Clock = std::function<std::int64_t()>;

    LocalGamesService(const engine::Log& log, std::filesystem::path folder, bool signsIn,
                      Clock clock);

    // Where the screens are drawn (none: the screens stay shut).
    void ShowOn(scene::ServiceScreens* screens) { screens_ = screens; }
    scene::ServiceScreens* screens() const { return screens_; }
    // What it keeps, for a client that shows it in its own way.
    const GamesServiceRecords& records() const { return records_; }
    // Between frames: the sign-ins whose frames have passed complete.
    void FrameDone();

    void Initialize(const engine::GamesServiceConfiguration& configuration) override;
    void SetDebugLogEnabled(bool enabled) override { debugLog_ = enabled; }
    void Activate() override { active_ = true; }
    void Authenticate(Completion done) override;
    bool IsAuthenticated() const override { return signedIn_; }
    void ReportProgress(std::string_view achievementId, double progress, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;

  private:
    struct SignIn {
        int framesLeft = 0;
        Completion done;
    };

    // False (with a debug line) when nobody is signed in.
    bool SignedInFor(std::string_view what) const;
    // False (with a warning) for an identifier the service cannot have given.
    bool Known(std::string_view id) const;
    void Debug(std::string_view text) const;

    const engine::Log& log_;
    GamesServiceRecords records_;
    bool signsIn_;
    Clock clock_;
    scene::ServiceScreens* screens_ = nullptr;
    std::vector<SignIn> signIns_;
    bool initialized_ = false;
    bool active_ = false;
    bool debugLog_ = false;
    bool signedIn_ = false;
};

}  // namespace driver
