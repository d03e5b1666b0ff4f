#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Engine/DurableFile.h"
#include "Online/Transport.h"

namespace online {

// The client of the game's own online service, the same on the desktop and in the page; only its
// transport differs. Everything the game asks goes to the local client as before (its overlays
// and records on this machine); besides, sign-in makes a player on the service (or reuses the one
// whose token is kept in the data folder), and each won round's score, with the achievements
// unlocked since the last one and the recording so far, is kept in the data folder as a report.
// The reports go out one at a time, oldest first, between frames: a report leaves the folder once
// the service has answered it; while it cannot be reached, they wait and go out when it answers
// again. Everything here runs on the frame thread; no frame waits on the network.
class OnlineGamesService : public driver::FrameGamesService {
  public:
    static constexpr const char* kTokenFile = "online-player.json";
    static constexpr const char* kReportPrefix = "online-report-";

    OnlineGamesService(driver::OnlineGamesServiceSetup setup, std::unique_ptr<Transport> transport);
    ~OnlineGamesService() override;
    OnlineGamesService(const OnlineGamesService&) = delete;
    OnlineGamesService& operator=(const OnlineGamesService&) = delete;

    void FrameDone() override;

    void Initialize(const engine::GamesServiceConfiguration& configuration) override;
    void SetDebugLogEnabled(bool enabled) override;
    void Activate() override;
    void Authenticate(Completion done) override;
    bool IsAuthenticated() const override;
    void ReportProgress(std::string_view achievementId, double progress, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(std::string_view leaderboardId) override;

  private:
    using Clock = std::chrono::steady_clock;

    // Starts the next call when none is under way and the wait after a failure is over.
    void Pump();
    // The player kept in the data folder, read once; false when there is none to use.
    bool ReadKeptPlayer();
    void SignedIn(const Answer& answer);
    void Sent(const std::string& report, const Answer& answer);
    void Reached();
    void NotReached();

    driver::OnlineGamesServiceSetup setup_;
    std::unique_ptr<Transport> transport_;
    std::vector<std::string> achievements_;
    std::uint64_t nextReport_ = 1;
    engine::FolderHandle held_;
    std::uint64_t saves_ = 0;

    bool wanted_ = false;    // sign-in asked for
    bool pending_ = false;   // reports may be waiting in the folder
    bool busy_ = false;      // a call is under way
    bool keptRead_ = false;  // the kept player was looked for
    std::string token_;      // the player's secret: kept, never logged
    bool unreachable_ = false;
    Clock::time_point retryAt_{};
    std::chrono::milliseconds wait_;
};

}  // namespace online
