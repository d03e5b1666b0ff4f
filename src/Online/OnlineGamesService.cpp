#include "Online/OnlineGamesService.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "Driver/LocalGamesService.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Waits between tries while the service cannot be reached: short at first, then at most this.
constexpr auto kFirstWait = std::chrono::milliseconds(500);
constexpr auto kLongestWait = std::chrono::seconds(30);
// A game that closes gives the reports still waiting this long to go out (they are kept anyway).
constexpr auto kClosingTime = std::chrono::seconds(5);
constexpr int kReportNumberDigits = 9;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reports waiting in the folder, oldest first (their numbers are zero-padded).
std::vector<fs::path> Reports(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(OnlineGamesService::kReportPrefix) && name.ends_with(".json")) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::uint64_t NumberOf(const fs::path& report) {
    const std::string name = report.filename().string();
    const std::size_t prefix = std::string(OnlineGamesService::kReportPrefix).size();
    return std::strtoull(name.c_str() + prefix, nullptr, 10);
}

}  // namespace

OnlineGamesService::OnlineGamesService(driver::OnlineGamesServiceSetup setup)
    : setup_(std::move(setup)) {
    const auto waiting = Reports(setup_.folder);
    if (!waiting.empty()) {
        nextReport_ = NumberOf(waiting.back()) + 1;
        pending_ = true;
    }
    thread_ = std::thread([this] { Run(); });
}

OnlineGamesService::~OnlineGamesService() {
    {
        std::unique_lock lock(mutex_);
        // The reports still waiting get a moment to go out; those that do not stay in the folder.
        wake_.wait_for(lock, kClosingTime, [this] { return !pending_ || !wanted_; });
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    FrameDone();
}

void OnlineGamesService::FrameDone() {
    std::deque<std::pair<engine::LogLevel, std::string>> said;
    {
        std::lock_guard lock(mutex_);
        said.swap(said_);
    }
    for (const auto& [level, text] : said) {
        setup_.log.Write(level, text);
    }
}

void OnlineGamesService::Say(engine::LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    said_.emplace_back(level, std::move(text));
}

void OnlineGamesService::Initialize(const engine::GamesServiceConfiguration& configuration) {
    setup_.local.Initialize(configuration);
}

void OnlineGamesService::SetDebugLogEnabled(bool enabled) {
    setup_.local.SetDebugLogEnabled(enabled);
}

void OnlineGamesService::Activate() {
    setup_.local.Activate();
}

void OnlineGamesService::Authenticate(Completion done) {
    {
        std::lock_guard lock(mutex_);
        wanted_ = true;
    }
    wake_.notify_all();
    setup_.local.Authenticate(std::move(done));
}

bool OnlineGamesService::IsAuthenticated() const {
    return setup_.local.IsAuthenticated();
}

void OnlineGamesService::ReportProgress(std::string_view achievementId, double progress,
                                        Completion done) {
    if (progress >= 100.0 && IsAuthenticated()) {
        achievements_.emplace_back(achievementId);
    }
    setup_.local.ReportProgress(achievementId, progress, std::move(done));
}

void OnlineGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                     Completion done) {
    const bool signedIn = IsAuthenticated();
    setup_.local.ReportScore(score, leaderboardId, std::move(done));
    if (!signedIn) {
        return;
    }
    const std::string recording = setup_.recordingSoFar ? setup_.recordingSoFar() : std::string();
    if (recording.empty()) {
        setup_.log.Warning(
            "GamesService: the game is not being recorded, so the online service cannot check "
            "this score; it stays on this machine");
        return;
    }
    const json report = {{"recording", recording},
                         {"scores", json::array({score})},
                         {"achievements", achievements_}};
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*llu.json", kReportPrefix, kReportNumberDigits,
                  static_cast<unsigned long long>(nextReport_));
    if (const auto problem =
            engine::ReplaceFileDurably(setup_.folder, held_, name, report.dump(), saves_)) {
        setup_.log.Error(std::string("GamesService: could not keep a report for the online "
                                     "service: ") +
                         *problem);
        return;
    }
    ++nextReport_;
    achievements_.clear();
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_all();
}

void OnlineGamesService::ShowAchievementsUI() {
    setup_.local.ShowAchievementsUI();
}

void OnlineGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
    setup_.local.ShowLeaderboardUI(leaderboardId);
}

bool OnlineGamesService::SignIn() {
    if (!token_.empty()) {
        return true;
    }
    const fs::path file = setup_.folder / kTokenFile;
    if (fs::exists(file)) {
        const json kept = json::parse(ReadAll(file), nullptr, false);
        if (kept.is_object() && kept.contains("token") && kept["token"].is_string()) {
            token_ = kept["token"].get<std::string>();
            return true;
        }
        Say(engine::LogLevel::Warning,
            std::string("GamesService: ") + kTokenFile + " cannot be read; a new player is made");
    }
    httplib::Client client(setup_.url);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(30));
    const auto answer = client.Post("/v1/players", "{}", "application/json");
    if (!answer || answer->status != 201) {
        return false;
    }
    const json player = json::parse(answer->body, nullptr, false);
    if (!player.is_object() || !player.contains("token") || !player["token"].is_string()) {
        Say(engine::LogLevel::Error,
            "GamesService: the online service's answer to a sign-in "
            "cannot be read");
        return false;
    }
    // The token alone proves who the player is: kept, never logged.
    if (const auto problem = engine::ReplaceFileDurably(setup_.folder, heldByNetwork_, kTokenFile,
                                                        player.dump(), networkSaves_)) {
        Say(engine::LogLevel::Error,
            std::string("GamesService: could not keep the online player: ") + *problem);
        return false;
    }
    // Readable by this user only, like a key.
    std::error_code ignored;
    fs::permissions(setup_.folder / kTokenFile, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
    token_ = player["token"].get<std::string>();
    Say(engine::LogLevel::Info,
        "GamesService: signed in online as " + player.value("name", std::string("a new player")));
    return true;
}

OnlineGamesService::Sent OnlineGamesService::Send(const fs::path& report) {
    httplib::Client client(setup_.url);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(60));
    const httplib::Headers headers = {{"Authorization", "Bearer " + token_}};
    const auto answer = client.Post("/v1/games", headers, ReadAll(report), "application/json");
    if (!answer) {
        return Sent::Again;
    }
    if (answer->status == 200) {
        return Sent::Done;
    }
    // Busy or failing: the same report later. Anything else it will never take.
    if (answer->status == 429 || answer->status >= 500) {
        return Sent::Again;
    }
    if (answer->status == 401) {
        // The service does not know this player (its storage was reset): a new one is made.
        token_.clear();
        std::error_code ignored;
        fs::remove(setup_.folder / kTokenFile, ignored);
        return Sent::Again;
    }
    const json reason = json::parse(answer->body, nullptr, false);
    Say(engine::LogLevel::Warning,
        "GamesService: the online service refused a round (" + std::to_string(answer->status) +
            (reason.is_object() && reason.contains("error") && reason["error"].is_string()
                 ? ": " + reason["error"].get<std::string>()
                 : std::string()) +
            ")");
    return Sent::Refused;
}

void OnlineGamesService::Run() {
    auto wait = std::chrono::milliseconds(kFirstWait);
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] {
                return stopping_ || (wanted_ && pending_) || (wanted_ && token_.empty());
            });
            if (stopping_) {
                return;
            }
        }
        bool reached = SignIn();
        if (reached) {
            for (const auto& report : Reports(setup_.folder)) {
                const Sent sent = Send(report);
                if (sent == Sent::Again) {
                    reached = false;
                    break;
                }
                std::error_code ignored;
                fs::remove(report, ignored);
            }
        }
        std::unique_lock lock(mutex_);
        if (reached) {
            if (unreachable_) {
                said_.emplace_back(engine::LogLevel::Info,
                                   "GamesService: the online service answers again");
            }
            unreachable_ = false;
            wait = kFirstWait;
            pending_ = !Reports(setup_.folder).empty();
            wake_.notify_all();
            continue;
        }
        if (!unreachable_) {
            said_.emplace_back(engine::LogLevel::Warning,
                               "GamesService: the online service cannot be reached; the rounds "
                               "wait on this machine");
        }
        unreachable_ = true;
        wake_.wait_for(lock, wait, [this] { return stopping_; });
        wait = std::min<std::chrono::milliseconds>(wait * 2, kLongestWait);
    }
}

}  // namespace online
