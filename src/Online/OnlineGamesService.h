#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Engine/DurableFile.h"

namespace online {

// The client of the game's own online service. Everything the game asks goes to the local client
// as before (its overlays and records on this machine); besides, sign-in makes a player on the
// service (or reuses the one whose token is kept in the data folder), and each won round's score,
// with the achievements unlocked since the last one and the recording so far, is kept in the data
// folder as a report and sent from a thread of its own, so no frame waits on the network. A report
// leaves the folder once the service has answered it; while it cannot be reached, reports wait
// and go out in order when it answers again.
class OnlineGamesService : public driver::FrameGamesService {
  public:
    static constexpr const char* kTokenFile = "online-player.json";
    static constexpr const char* kReportPrefix = "online-report-";

    explicit OnlineGamesService(driver::OnlineGamesServiceSetup setup);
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
    enum class Sent { Done, Again, Refused };

    void Run();
    // On the network thread: the player's token, made on the service when none is kept.
    bool SignIn();
    Sent Send(const std::filesystem::path& report);
    // Said on the frame thread, at its next frame.
    void Say(engine::LogLevel level, std::string text);

    driver::OnlineGamesServiceSetup setup_;
    std::vector<std::string> achievements_;
    std::uint64_t nextReport_ = 1;
    engine::FolderHandle held_;  // frame thread: the reports
    std::uint64_t saves_ = 0;
    engine::FolderHandle heldByNetwork_;  // network thread: the token
    std::uint64_t networkSaves_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool wanted_ = false;  // sign-in asked for
    bool stopping_ = false;
    bool pending_ = false;  // a report was added
    std::string token_;     // network thread only
    std::deque<std::pair<engine::LogLevel, std::string>> said_;
    bool unreachable_ = false;
    std::thread thread_;
};

}  // namespace online
