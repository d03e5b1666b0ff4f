#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Driver/OnlineGamesServiceHook.h"
#include "Engine/DurableFile.h"
#include "Online/ServiceReads.h"
#include "Online/Transport.h"
#include "Scene/ServiceScreens.h"

namespace online {

// The client of the game's own online service, the same on the desktop and in the page; only its
// transport differs. Everything the game asks goes to the local client as before (its overlays
// and records on this machine); besides, sign-in makes a player on the service (or reuses the one
// whose token is kept in the data folder), and each won round's score, with the achievements
// unlocked since the last one and the recording so far, is kept in the data folder as a report.
// The reports go out one at a time, oldest first, between frames: a report leaves the folder once
// the service has answered it; while it cannot be reached, they wait and go out when it answers
// again. The two screens show what the service holds: opened, a screen shows at once the last
// answer read (kept in the data folder; this device's records before any), and the service is
// asked again, after the reports waiting; its answer takes the screen's place while it is up, and
// a line on it says when the service cannot be reached. Everything here runs on the frame thread;
// no frame waits on the network.
class OnlineGamesService : public driver::FrameGamesService {
  public:
    static constexpr const char* kTokenFile = "online-player.json";
    static constexpr const char* kReportPrefix = "online-report-";
    static constexpr const char* kReadsFile = "online-reads.json";

    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // `now` tells the waits between tries; a test may run them faster than the clock.
    OnlineGamesService(driver::OnlineGamesServiceSetup setup, std::unique_ptr<Transport> transport,
                       Now now = Clock::now);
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
    using Screen = scene::ServiceScreens::Screen;

    // Keeps a report of the round's score (none: achievements alone) and the achievements since
    // the last one.
    void KeepReport(std::optional<std::int64_t> score);
    void HoldInMemory(const std::string& recording, std::optional<std::int64_t> score);
    // Starts the next call when none is under way and the wait after a failure is over.
    void Pump();
    // Sends the oldest report waiting; false when none is.
    bool SendNextReport();
    // Asks for what the screen that is up shows; false when nothing is to be read.
    bool StartRead();
    void Read(Screen screen, const Answer& answer);
    // Shows `screen` from what is known: the last answer read (`answered`: just now), or this
    // device's records before any, with the line when the service cannot be reached.
    void Show(Screen screen, bool answered);
    // The same for the screen that is up; nothing when `screen` is not the one.
    void Refresh(Screen screen, bool answered);
    void KeepReads();
    // The service has forgotten the player (its storage was reset): a new one is made.
    void Forgotten();
    // The player kept in the data folder, read once; false when there is none to use.
    bool ReadKeptPlayer();
    void SignedIn(const Answer& answer);
    // `report` names the file sent; empty for the report held in memory.
    void Sent(const std::string& report, const Answer& answer);
    void Reached();
    // Tried again later: after the client's own wait, or the longer one the service asked for.
    void NotReached(const Answer& answer);

    driver::OnlineGamesServiceSetup setup_;
    std::unique_ptr<Transport> transport_;
    Now now_;
    std::vector<std::string> achievements_;  // unlocked since the last report kept
    std::size_t achievementsTried_ = 0;      // of those, the ones a report could not keep
    // What the data folder could not keep (full, or not the folder any more), sent from memory:
    // the latest recording holds the game of the rounds before, so it proves all their claims.
    struct UnkeptReport {
        std::string recording;
        std::vector<std::int64_t> scores;
        std::vector<std::string> achievements;
        std::uint64_t claimsHeld = 0;  // ever, so a call can tell whether more came meanwhile
        std::uint64_t claimsSent = 0;  // of those, when the last call went out
    };
    std::optional<UnkeptReport> unkept_;
    std::uint64_t nextReport_ = 1;
    engine::FolderHandle held_;
    std::uint64_t saves_ = 0;

    bool wanted_ = false;         // sign-in asked for
    bool pending_ = false;        // reports may be waiting in the folder
    bool busy_ = false;           // a call is under way
    bool keptRead_ = false;       // the kept player was looked for
    bool keepsNoPlayer_ = false;  // the data folder could not keep one: no more are made
    std::string token_;           // the player's secret: kept, never logged
    bool unreachable_ = false;
    LastReads reads_;
    std::string boardId_;           // the leaderboard the game asked for
    Screen toRead_ = Screen::None;  // opened, and not yet answered
    Clock::time_point retryAt_{};
    std::chrono::milliseconds wait_;
};

}  // namespace online
