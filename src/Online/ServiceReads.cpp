/*
 * Turns the online service's JSON answers into the board and achievement list the screens show,
 * and the last ones read into text and back. A fresh answer and a kept file go through the same
 * Parsed step, then BoardOf or AchievementsOf, so both meet the same limits. WriteLastReads has to
 * build the shape those two accept, or what it writes would be refused at the next start. A
 * malformed field refuses its whole board or list. Nothing is shared between calls.
 */
#include "Online/ServiceReads.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace online {
namespace {

using json = nlohmann::json;

// An identifier or a name past these is not the service's.
constexpr std::size_t kLongestId = 128;
constexpr std::size_t kLongestName = 1024;
constexpr std::size_t kMostAchievements = 64;

// `out` is filled before its length is tested, so after a false return it may hold the overlong
// text; callers drop the object they were filling.
bool ReadString(const json& object, const char* key, std::size_t longest, std::string& out) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        return false;
    }
    out = found->get<std::string>();
    return out.size() <= longest;
}

// The unsigned test has to come first, because is_number_integer() is also true of unsigned
// values: 9223372036854775808 would pass there and turn negative. A fraction is refused, even 3.0.
bool ReadInteger(const json& value, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return false;
        }
        out = static_cast<std::int64_t>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    return false;
}

// A player's identifier: the service numbers its players; a text is taken as well.
bool ReadId(const json& object, std::string& out) {
    // Both forms end as text, so 42 and "42" give the same identifier. A number too large for
    // ReadInteger falls through to ReadString, which refuses it as no string.
    const auto found = object.find("id");
    std::int64_t number = 0;
    if (found != object.end() && ReadInteger(*found, number)) {
        out = std::to_string(number);
        return true;
    }
    return ReadString(object, "id", kLongestId, out) && !out.empty();
}

// A place of the board: every field there and of its kind.
bool ReadPlace(const json& entry, scene::BoardPlace& place) {
    if (!entry.is_object() || !ReadId(entry, place.id) ||
        !ReadString(entry, "name", kLongestName, place.name)) {
        return false;
    }
    const auto rank = entry.find("rank");
    const auto score = entry.find("score");
    // The order matters: ReadInteger fills place.rank before it is compared, so a rank of 0
    // refuses the place. A score may be negative.
    return rank != entry.end() && score != entry.end() && ReadInteger(*rank, place.rank) &&
           place.rank >= 1 && ReadInteger(*score, place.score);
}

json PlaceJson(const scene::BoardPlace& place) {
    return {{"rank", place.rank}, {"id", place.id}, {"name", place.name}, {"score", place.score}};
}

std::optional<scene::SharedBoard> BoardOf(const json& answer) {
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto entries = answer.find("entries");
    if (entries == answer.end() || !entries->is_array()) {
        return std::nullopt;
    }
    scene::SharedBoard board;
    for (const json& entry : *entries) {
        // Entries past the limit are not even checked, so a malformed one there does not cost the
        // board.
        if (board.top.size() == kBoardPlaces) {
            break;
        }
        scene::BoardPlace place;
        if (!ReadPlace(entry, place)) {
            return std::nullopt;
        }
        board.top.push_back(std::move(place));
    }
    // The player's own place: a rank and a score once they have one.
    const auto player = answer.find("player");
    // A board without a player is still whole: playerId stays empty, which WriteLastReads takes as
    // no player to write.
    if (player == answer.end() || player->is_null()) {
        return board;
    }
    if (!player->is_object() || !ReadId(*player, board.playerId) ||
        !ReadString(*player, "name", kLongestName, board.playerName)) {
        return std::nullopt;
    }
    // Absent or null leaves the field unset; any other value that is no integer, such as "7",
    // refuses the board.
    for (const auto& [key, into] :
         {std::pair{"rank", &board.playerRank}, std::pair{"score", &board.playerScore}}) {
        const auto found = player->find(key);
        if (found == player->end() || found->is_null()) {
            continue;
        }
        std::int64_t value = 0;
        if (!ReadInteger(*found, value)) {
            return std::nullopt;
        }
        *into = value;
    }
    return board;
}

std::optional<std::vector<scene::ServiceAchievement>> AchievementsOf(const json& answer) {
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto ids = answer.find("achievements");
    // Too many refuse the list instead of cutting it, unlike the board. An empty array is a valid
    // answer: an empty list, not nullopt.
    if (ids == answer.end() || !ids->is_array() || ids->size() > kMostAchievements) {
        return std::nullopt;
    }
    std::vector<scene::ServiceAchievement> unlocked;
    for (const json& id : *ids) {
        if (!id.is_string() || id.get_ref<const std::string&>().size() > kLongestId) {
            return std::nullopt;
        }
        // The service does not say when: no day on the screen.
        unlocked.push_back({id.get<std::string>(), 0});
    }
    return unlocked;
}

json Parsed(std::string_view body) {
    // Too long and unparsable end alike: a null value here, a discarded one from parse(), which
    // does not throw when passed false. Neither is an object, so the callers' is_object() tests
    // catch both.
    if (body.size() > kLargestAnswer) {
        return json();
    }
    return json::parse(body, nullptr, false);
}

}  // namespace

std::optional<scene::SharedBoard> ReadBoardAnswer(std::string_view body) {
    return BoardOf(Parsed(body));
}

std::optional<std::vector<scene::ServiceAchievement>> ReadAchievementsAnswer(
    std::string_view body) {
    return AchievementsOf(Parsed(body));
}

std::string WriteLastReads(const LastReads& reads) {
    json kept = json::object();
    if (reads.board) {
        json entries = json::array();
        for (const scene::BoardPlace& place : reads.board->top) {
            entries.push_back(PlaceJson(place));
        }
        json board = {{"entries", entries}};
        if (!reads.board->playerId.empty()) {
            // An unset rank or score is written as null, which BoardOf skips, so it comes back
            // unset.
            board["player"] = {
                {"rank", reads.board->playerRank ? json(*reads.board->playerRank) : json(nullptr)},
                {"id", reads.board->playerId},
                {"name", reads.board->playerName},
                {"score",
                 reads.board->playerScore ? json(*reads.board->playerScore) : json(nullptr)}};
        }
        kept["leaderboard"] = board;
    }
    if (reads.achievements) {
        json ids = json::array();
        for (const scene::ServiceAchievement& achievement : *reads.achievements) {
            ids.push_back(achievement.id);
        }
        // Wrapped in an object of its own, as in the service's answer, because AchievementsOf
        // looks for the key inside what it is given.
        kept["achievements"] = {{"achievements", ids}};
    }
    return kept.dump();
}

// Each part is read by itself, so a damaged board still leaves the achievements usable.
LastReads ReadLastReads(std::string_view text) {
    const json kept = Parsed(text);
    LastReads reads;
    if (!kept.is_object()) {
        return reads;
    }
    if (const auto board = kept.find("leaderboard"); board != kept.end()) {
        reads.board = BoardOf(*board);
    }
    if (const auto achievements = kept.find("achievements"); achievements != kept.end()) {
        reads.achievements = AchievementsOf(*achievements);
    }
    return reads;
}

}  // namespace online
