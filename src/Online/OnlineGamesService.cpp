#include "Online/OnlineGamesService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "Driver/LocalGamesService.h"

namespace online {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Waits between tries while the service cannot be reached: short at first, then at most this.
constexpr auto kFirstWait = std::chrono::milliseconds(500);
constexpr auto kLongestWait = std::chrono::milliseconds(30000);
// A service may ask for a longer wait (Retry-After); past this its answer is taken as a mistake.
constexpr auto kLongestAskedWait = std::chrono::hours(1);
// A game that closes gives the reports still waiting this long to go out (they are kept anyway).
constexpr auto kClosingTime = std::chrono::seconds(5);
constexpr auto kClosingStep = std::chrono::milliseconds(100);
constexpr int kReportNumberDigits = 9;
// A report is a recording of at most 4 MiB with a few claims; a kept file past this is not ours.
constexpr std::size_t kLargestReport = 6u << 20;
constexpr std::size_t kLargestPlayer = 4096;
constexpr std::size_t kLongestToken = 512;
// The most claims of each kind the service takes in one report.
constexpr std::size_t kMostClaims = 64;
constexpr std::size_t kLargestReads = kLargestAnswer;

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

// A token goes into a header as it is: visible ASCII only, so a tampered file cannot add lines.
bool IsToken(const json& token) {
    if (!token.is_string()) {
        return false;
    }
    const std::string& text = token.get_ref<const std::string&>();
    return !text.empty() && text.size() <= kLongestToken &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// What an answer says of the service.
enum class Verdict {
    Taken,      // 2xx
    Away,       // no answer, a failure of the service, or busy: the same call later
    Forgotten,  // the player's token is not the service's
    Refused,    // the service will never take it (it says why)
    Stranger,   // an answer the service does not give (another server at its address): later
};

// The service's reason in the body of a refusal, when it gives one.
std::optional<std::string> ReasonOf(const Answer& answer) {
    const json body = json::parse(answer.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        return body["error"].get<std::string>();
    }
    return std::nullopt;
}

Verdict VerdictOf(const Answer& answer) {
    if (answer.status >= 200 && answer.status < 300) {
        return Verdict::Taken;
    }
    if (answer.status == 0 || answer.status == 429 || answer.status >= 500) {
        return Verdict::Away;
    }
    if (answer.status == 401) {
        return Verdict::Forgotten;
    }
    // Too large for any service, or a refusal with the service's reason.
    if (answer.status == 413 ||
        (answer.status >= 400 && answer.status != 408 && ReasonOf(answer).has_value())) {
        return Verdict::Refused;
    }
    return Verdict::Stranger;
}

// Writes killed halfway leave their temporary files behind, a report's megabytes of recording.
void RemoveLeftovers(const fs::path& folder) {
    std::vector<std::string> written = {OnlineGamesService::kTokenFile,
                                        OnlineGamesService::kReadsFile};
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const std::size_t temporary = name.find(".json.tmp-");
        if (name.starts_with(OnlineGamesService::kReportPrefix) && temporary != std::string::npos) {
            written.push_back(name.substr(0, temporary + 5));
        }
    }
    for (const std::string& name : written) {
        engine::RemoveLeftoverTemporaryFiles(folder, name);
    }
}

std::uint64_t NumberOf(const fs::path& report) {
    const std::string name = report.filename().string();
    const std::size_t prefix = std::string(OnlineGamesService::kReportPrefix).size();
    return std::strtoull(name.c_str() + prefix, nullptr, 10);
}

}  // namespace

OnlineGamesService::OnlineGamesService(driver::OnlineGamesServiceSetup setup,
                                       std::unique_ptr<Transport> transport, Now now)
    : setup_(std::move(setup)),
      transport_(std::move(transport)),
      now_(std::move(now)),
      wait_(kFirstWait) {
    RemoveLeftovers(setup_.folder);
    const auto waiting = Reports(setup_.folder);
    if (!waiting.empty()) {
        nextReport_ = NumberOf(waiting.back()) + 1;
        pending_ = true;
    }
    std::string why;
    const fs::path kept = setup_.folder / kReadsFile;
    std::error_code error;
    if (fs::exists(kept, error)) {
        if (const auto text = engine::ReadFileCapped(kept, kLargestReads, why)) {
            reads_ = ReadLastReads(*text);
        }
    }
}

OnlineGamesService::~OnlineGamesService() {
    // The reports still waiting get a moment to go out where the transport can wait for them
    // and the service answered last; those that do not stay in the folder for the next game.
    const auto deadline = Clock::now() + kClosingTime;
    while (wanted_ && !unreachable_ && !keepsNoPlayer_ && (pending_ || busy_) &&
           Clock::now() < deadline) {
        Pump();
        if (!transport_->Wait(kClosingStep)) {
            break;
        }
    }
    // Gone before the rest, so no answer comes back to a client half torn down.
    transport_.reset();
}

void OnlineGamesService::FrameDone() {
    // Achievements no won round took this frame are kept at once: the game may end before the
    // next one (an Endless run ends by its loss).
    if (achievements_.size() > achievementsTried_) {
        KeepReport(std::nullopt);
    }
    transport_->Poll();
    Pump();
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
    wanted_ = true;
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
    KeepReport(score);
}

void OnlineGamesService::KeepReport(std::optional<std::int64_t> score) {
    // Whatever becomes of this one, these are not tried again before another comes.
    achievementsTried_ = achievements_.size();
    const std::string recording = setup_.recordingSoFar ? setup_.recordingSoFar() : std::string();
    if (recording.empty()) {
        setup_.log.Warning(
            "GamesService: the game is not being recorded, so the online service cannot check "
            "this score; it stays on this machine");
        return;
    }
    const json report = {{"recording", recording},
                         {"scores", score ? json::array({*score}) : json::array()},
                         {"achievements", achievements_}};
    char name[64];
    std::snprintf(name, sizeof name, "%s%0*llu.json", kReportPrefix, kReportNumberDigits,
                  static_cast<unsigned long long>(nextReport_));
    if (const auto problem =
            engine::ReplaceFileDurably(setup_.folder, held_, name, report.dump(), saves_)) {
        setup_.log.Error(std::string("GamesService: could not keep a report for the online "
                                     "service: ") +
                         *problem + "; it goes from memory, lost if the game ends first");
        HoldInMemory(recording, score);
        return;
    }
    ++nextReport_;
    achievements_.clear();
    achievementsTried_ = 0;
    pending_ = true;
}

void OnlineGamesService::ShowAchievementsUI() {
    if (!IsAuthenticated() || setup_.local.screens() == nullptr) {
        setup_.local.ShowAchievementsUI();
        return;
    }
    Show(Screen::Achievements, false);
    toRead_ = Screen::Achievements;
    // The player is looking: the service is asked now, not after the wait of the last failure.
    retryAt_ = {};
}

void OnlineGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (!IsAuthenticated() || setup_.local.screens() == nullptr) {
        setup_.local.ShowLeaderboardUI(leaderboardId);
        return;
    }
    boardId_ = leaderboardId;
    Show(Screen::Leaderboard, false);
    toRead_ = Screen::Leaderboard;
    retryAt_ = {};
}

void OnlineGamesService::Refresh(Screen screen, bool answered) {
    const scene::ServiceScreens* screens = setup_.local.screens();
    if (screens != nullptr && screens->Showing() == screen) {
        Show(screen, answered);
    }
}

void OnlineGamesService::Show(Screen screen, bool answered) {
    scene::ServiceScreens* screens = setup_.local.screens();
    using scene::ServiceLine;
    const bool reachable = answered || !unreachable_;
    const driver::GamesServiceRecords& records = setup_.local.records();
    if (screen == Screen::Leaderboard) {
        if (reads_.board) {
            screens->ShowSharedBoard(*reads_.board,
                                     reachable ? ServiceLine::Answered : ServiceLine::LastAnswer);
        } else {
            screens->ShowLeaderboard(records.Best(boardId_),
                                     reachable ? ServiceLine::Answered : ServiceLine::ThisDevice);
        }
    } else if (reads_.achievements) {
        screens->ShowAchievements(*reads_.achievements,
                                  reachable ? ServiceLine::Answered : ServiceLine::LastAnswer);
    } else {
        screens->ShowAchievements(records.achievements(),
                                  reachable ? ServiceLine::Answered : ServiceLine::ThisDevice);
    }
}

void OnlineGamesService::Pump() {
    if (!wanted_ || keepsNoPlayer_ || busy_ || now_() < retryAt_) {
        return;
    }
    if (token_.empty() && !ReadKeptPlayer()) {
        busy_ = true;
        transport_->Start(Call{"POST", "/v1/players", "", "{}"},
                          [this](const Answer& answer) { SignedIn(answer); });
        return;
    }
    // The reports first, so a board read after a won round has that round on it.
    if (pending_ && SendNextReport()) {
        return;
    }
    StartRead();
}

void OnlineGamesService::HoldInMemory(const std::string& recording,
                                      std::optional<std::int64_t> score) {
    UnkeptReport& held = unkept_ ? *unkept_ : unkept_.emplace();
    held.recording = recording;
    if (score) {
        held.scores.push_back(*score);
    }
    held.claimsHeld += (score ? 1 : 0) + achievements_.size();
    held.achievements.insert(held.achievements.end(), achievements_.begin(), achievements_.end());
    // The service takes so many claims of each kind at most: the latest.
    if (held.scores.size() > kMostClaims) {
        held.scores.erase(held.scores.begin(), held.scores.end() - kMostClaims);
    }
    if (held.achievements.size() > kMostClaims) {
        held.achievements.erase(held.achievements.begin(), held.achievements.end() - kMostClaims);
    }
    achievements_.clear();
    achievementsTried_ = 0;
    pending_ = true;
}

bool OnlineGamesService::SendNextReport() {
    const auto reports = Reports(setup_.folder);
    if (reports.empty() && unkept_) {
        unkept_->claimsSent = unkept_->claimsHeld;
        const json report = {{"recording", unkept_->recording},
                             {"scores", unkept_->scores},
                             {"achievements", unkept_->achievements}};
        busy_ = true;
        transport_->Start(Call{"POST", "/v1/games", token_, report.dump()},
                          [this](const Answer& answer) { Sent("", answer); });
        return true;
    }
    if (reports.empty()) {
        pending_ = false;
        return false;
    }
    std::string why;
    const auto body = engine::ReadFileCapped(reports.front(), kLargestReport, why);
    const std::string name = reports.front().filename().string();
    if (!body || body->size() > kLargestReport) {
        // Never sendable: set aside so the ones after it still go.
        const engine::AsideResult aside = engine::KeepFileAside(setup_.folder, name);
        setup_.log.Warning("GamesService: the report " + name + " cannot be sent (" +
                           (body ? std::string("too large") : why) + "); " + aside.text);
        if (!aside.kept) {
            std::error_code ignored;
            fs::remove(reports.front(), ignored);
        }
        return true;
    }
    busy_ = true;
    transport_->Start(Call{"POST", "/v1/games", token_, *body},
                      [this, name](const Answer& answer) { Sent(name, answer); });
    return true;
}

bool OnlineGamesService::StartRead() {
    // A screen shut before its answer came needs none.
    const scene::ServiceScreens* screens = setup_.local.screens();
    if (toRead_ == Screen::None || screens == nullptr || screens->Showing() != toRead_) {
        toRead_ = Screen::None;
        return false;
    }
    const Screen screen = toRead_;
    busy_ = true;
    transport_->Start(
        Call{"GET",
             screen == Screen::Leaderboard ? "/v1/leaderboard?limit=" + std::to_string(kBoardPlaces)
                                           : std::string("/v1/achievements"),
             token_, ""},
        [this, screen](const Answer& answer) { Read(screen, answer); });
    return true;
}

void OnlineGamesService::Read(Screen screen, const Answer& answer) {
    busy_ = false;
    const Verdict verdict = VerdictOf(answer);
    if (verdict == Verdict::Away || verdict == Verdict::Stranger) {
        NotReached(answer);
        return;
    }
    if (verdict == Verdict::Forgotten) {
        // Read again once the new player is made; till then this device's records show.
        Forgotten();
        Refresh(screen, false);
        return;
    }
    if (toRead_ == screen) {
        toRead_ = Screen::None;
    }
    bool taken = false;
    if (answer.status == 200 && screen == Screen::Leaderboard) {
        if (auto board = ReadBoardAnswer(answer.body)) {
            reads_.board = std::move(board);
            taken = true;
        }
    } else if (answer.status == 200) {
        if (auto achievements = ReadAchievementsAnswer(answer.body)) {
            reads_.achievements = std::move(achievements);
            taken = true;
        }
    }
    if (!taken) {
        setup_.log.Warning("GamesService: the online service's answer to a read (" +
                           std::to_string(answer.status) +
                           ") cannot be shown; the last one read stays");
        Refresh(screen, false);
        return;
    }
    KeepReads();
    Reached();
    Refresh(screen, true);
}

void OnlineGamesService::KeepReads() {
    if (const auto problem = engine::ReplaceFileDurably(setup_.folder, held_, kReadsFile,
                                                        WriteLastReads(reads_), saves_)) {
        setup_.log.Warning("GamesService: could not keep the online service's last answers: " +
                           *problem);
    }
}

void OnlineGamesService::Forgotten() {
    setup_.log.Warning(
        "GamesService: the online service does not know this player; a new one is made");
    token_.clear();
    if (const auto problem = engine::RemoveFileDurably(setup_.folder, kTokenFile)) {
        setup_.log.Error("GamesService: " + *problem);
    }
    // What was read belongs to the player it forgot.
    reads_ = {};
    if (const auto problem = engine::RemoveFileDurably(setup_.folder, kReadsFile)) {
        setup_.log.Error("GamesService: " + *problem);
    }
    retryAt_ = now_() + wait_;
}

bool OnlineGamesService::ReadKeptPlayer() {
    if (keptRead_) {
        return false;
    }
    keptRead_ = true;
    const fs::path file = setup_.folder / kTokenFile;
    std::error_code error;
    if (!fs::exists(file, error)) {
        return false;
    }
    std::string why;
    const auto text = engine::ReadFileCapped(file, kLargestPlayer, why);
    const json kept = text ? json::parse(*text, nullptr, false) : json();
    if (kept.is_object() && kept.contains("token") && IsToken(kept["token"])) {
        token_ = kept["token"].get<std::string>();
        return true;
    }
    setup_.log.Warning(std::string("GamesService: ") + kTokenFile +
                       " cannot be read; a new player is made");
    return false;
}

void OnlineGamesService::SignedIn(const Answer& answer) {
    busy_ = false;
    if (answer.status != 201) {
        NotReached(answer);
        return;
    }
    const json player = json::parse(answer.body, nullptr, false);
    if (!player.is_object() || !player.contains("token") || !IsToken(player["token"])) {
        setup_.log.Error("GamesService: the online service's answer to a sign-in cannot be read");
        NotReached(answer);
        return;
    }
    // The token alone proves who the player is: kept, never logged.
    if (const auto problem =
            engine::ReplaceFileDurably(setup_.folder, held_, kTokenFile, player.dump(), saves_)) {
        // Nor could a report be kept: this game makes no more players the service would keep.
        setup_.log.Error(std::string("GamesService: could not keep the online player (") +
                         *problem + "); this game's rounds stay on this machine");
        keepsNoPlayer_ = true;
        return;
    }
    // Readable by this user only, like a key.
    std::error_code ignored;
    fs::permissions(setup_.folder / kTokenFile, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
    token_ = player["token"].get<std::string>();
    const json name = player.value("name", json());
    setup_.log.Info("GamesService: signed in online as " +
                    (name.is_string() ? name.get<std::string>() : std::string("a new player")));
    Reached();
}

void OnlineGamesService::Sent(const std::string& report, const Answer& answer) {
    busy_ = false;
    const Verdict verdict = VerdictOf(answer);
    // Not reached, busy, failing or not the service: the same report later.
    if (verdict == Verdict::Away || verdict == Verdict::Stranger) {
        NotReached(answer);
        return;
    }
    if (verdict == Verdict::Forgotten) {
        // The report goes again under the new player.
        Forgotten();
        return;
    }
    if (verdict == Verdict::Refused) {
        // It will never take this one: it goes, so the ones after it do.
        const auto reason = ReasonOf(answer);
        setup_.log.Warning("GamesService: the online service refused a round (" +
                           std::to_string(answer.status) + (reason ? ": " + *reason : "") + ")");
    }
    if (report.empty()) {
        // Claims held since the call went out go with the next one.
        if (unkept_ && unkept_->claimsHeld == unkept_->claimsSent) {
            unkept_.reset();
        }
        Reached();
        return;
    }
    const auto problem = engine::RemoveFileDurably(setup_.folder, report);
    Reached();
    if (problem) {
        // Sent again by the next game (the service keeps each score once), not at every frame.
        setup_.log.Error("GamesService: " + *problem);
        pending_ = false;
    }
}

void OnlineGamesService::Reached() {
    if (unreachable_) {
        setup_.log.Info("GamesService: the online service answers again");
    }
    unreachable_ = false;
    wait_ = kFirstWait;
    retryAt_ = {};
    pending_ = unkept_.has_value() || !Reports(setup_.folder).empty();
}

void OnlineGamesService::NotReached(const Answer& answer) {
    if (!unreachable_) {
        const std::string status = std::to_string(answer.status);
        setup_.log.Warning(
            answer.status == 0     ? std::string("GamesService: the online service cannot be "
                                                     "reached; the rounds wait on this machine")
            : answer.status == 429 ? "GamesService: the online service is busy (429); the rounds "
                                     "wait on this machine"
            : answer.status >= 500
                ? "GamesService: the online service is failing (" + status +
                      "); the rounds wait on this machine"
                : "GamesService: the online service's address answers as the service does not (" +
                      status + "); the rounds wait on this machine");
    }
    unreachable_ = true;
    const auto asked = std::min<std::chrono::milliseconds>(answer.retryAfter, kLongestAskedWait);
    retryAt_ = now_() + std::max(wait_, asked);
    wait_ = std::min<std::chrono::milliseconds>(wait_ * 2, kLongestWait);
    // The screen that is up says so, showing what it has.
    if (toRead_ != Screen::None) {
        Refresh(toRead_, false);
    }
}

}  // namespace online
