/*
 * Answers sign-in, report and screen calls from records kept on this machine. A request to sign in
 * waits in signIns_ while FrameDone counts its frames down, and signedIn_ can turn true only
 * there; until then reports are refused and the screens stay shut. A report changes records_ and
 * then saves it, and its completion runs before the report call returns. Completions are called
 * directly from these methods, so they may call back into the service.
 */
#include "Driver/LocalGamesService.h"

#include <utility>

#include "Scene/ServiceScreens.h"

namespace driver {

LocalGamesService::LocalGamesService(const engine::Log& log, std::filesystem::path folder,
                                     bool signsIn, Clock clock)
    : log_(log), records_(log, std::move(folder)), signsIn_(signsIn), clock_(std::move(clock)) {}

void LocalGamesService::Initialize(const engine::GamesServiceConfiguration& /*configuration*/) {
    // The local service has no options to take; a second start of it changes nothing.
    initialized_ = true;
}

// Initialize and Activate must both have been called, in either order. Without them the completion
// gets false before this call returns; otherwise it runs later, from FrameDone.
void LocalGamesService::Authenticate(Completion done) {
    if (!initialized_ || !active_) {
        log_.Error(
            "GamesService: sign-in asked for before the service was initialized and "
            "activated");
        done(false);
        return;
    }
    signIns_.push_back({kSignInFrames, std::move(done)});
}

void LocalGamesService::FrameDone() {
    if (signIns_.empty()) {
        return;
    }
    // Taken out first: a completion may ask for another sign-in.
    std::vector<Completion> due;
    // A request queued with 5 frames drops to 4, 3, 2, 1 and completes on the fifth call. erase
    // already yields the next element, so only the other branch advances.
    for (auto it = signIns_.begin(); it != signIns_.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->done));
            it = signIns_.erase(it);
        } else {
            ++it;
        }
    }
    for (Completion& done : due) {
        // Set before the completion runs, so a report made inside it is already accepted. Once
        // true it stays true.
        signedIn_ = signedIn_ || signsIn_;
        done(signsIn_);
    }
}

void LocalGamesService::ReportProgress(std::string_view achievementId, double progress,
                                       Completion done) {
    if (!SignedInFor(achievementId) || !Known(achievementId)) {
        done(false);
        return;
    }
    // Our achievements are all-or-nothing: only a full report unlocks one.
    using Change = GamesServiceRecords::Change;
    // Progress of 99.9 touches no record and still completes with true, since nothing went wrong.
    const Change change =
        progress >= 100.0 ? records_.Unlock(achievementId, clock_()) : Change::Unchanged;
    // Only a change is worth a write. A refused one gives false, and so does a failed save,
    // although that record stays in memory.
    done(change == Change::Made ? records_.Save() : change == Change::Unchanged);
}

void LocalGamesService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                    Completion done) {
    if (!SignedInFor(leaderboardId) || !Known(leaderboardId)) {
        done(false);
        return;
    }
    // A score below the board's best places is taken and forgotten, as the service does.
    using Change = GamesServiceRecords::Change;
    const Change change = records_.Post(leaderboardId, score, clock_());
    done(change == Change::Made ? records_.Save() : change == Change::Unchanged);
}

void LocalGamesService::ShowAchievementsUI() {
    if (SignedInFor("the achievements screen") && screens_ != nullptr) {
        screens_->ShowAchievements(records_.achievements(), scene::ServiceLine::None);
    }
}

void LocalGamesService::ShowLeaderboardUI(std::string_view leaderboardId) {
    if (SignedInFor(leaderboardId) && screens_ != nullptr) {
        screens_->ShowLeaderboard(records_.Best(leaderboardId), scene::ServiceLine::None);
    }
}

bool LocalGamesService::SignedInFor(std::string_view what) const {
    if (!signedIn_) {
        Debug(std::string("not signed in; dropped the call for ") + std::string(what));
    }
    return signedIn_;
}

// A space separates the fields of a record's line, so an id containing one could not be read back.
bool LocalGamesService::Known(std::string_view id) const {
    if (!GamesServiceRecords::IsKeepable(id)) {
        log_.Warning("GamesService: no achievement or leaderboard is called '" + std::string(id) +
                     "'");
        return false;
    }
    return true;
}

void LocalGamesService::Debug(std::string_view text) const {
    if (debugLog_) {
        log_.Info(std::string("GamesService: ") + std::string(text));
    }
}

}  // namespace driver
