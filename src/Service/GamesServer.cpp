/*
 * Serves the HTTP calls that create players, take in recorded games and read the board and
 * achievements. The constructor registers the handlers through Route; after that Bind must succeed
 * before Listen, which blocks until Stop. A call first passes the origin check and the limit per
 * address, then its handler, which finds the player by the hash of the bearer token. Claims sent
 * with a game are stored only if the replay of its recording confirms them. Handlers run on
 * several threads at once and share the storage, the replay pool and the limiters.
 */
#include "Service/GamesServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "Service/Secrets.h"

namespace service {

namespace {

using nlohmann::json;

constexpr int kDefaultBoardSize = 10;
constexpr int kMaxBoardSize = 100;
// Applies to each list by itself, so one game may claim up to 64 scores and 64 achievements.
constexpr std::size_t kMaxClaims = 64;
// Counted in UTF-8 bytes, not characters, so a name with accented letters reaches the limit
// sooner.
constexpr std::size_t kMaxAchievementBytes = 64;

// What the log keeps of a call: never a token, a body or a query.
void LogCall(const httplib::Request& request, const httplib::Response& response) {
    const std::time_t now = std::time(nullptr);
    // Request threads can log at the same time, so the time goes into a local struct; plain gmtime
    // would share one buffer between them.
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    // The stamp takes 20 characters and a terminating zero, so it fits.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(stderr, "%s %s %s %s %d\n", stamp, request.remote_addr.c_str(),
                 request.method.c_str(), request.path.c_str(), response.status);
}

// By default dump throws on text that is not valid UTF-8. The replace handler puts a substitute
// character there instead, so an answer can still be sent.
void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                         "application/json");
}

void Refuse(httplib::Response& response, int status, std::string_view reason) {
    Answer(response, status, json{{"error", reason}});
}

json EntryJson(const BoardEntry& entry) {
    return {
        {"rank", entry.rank}, {"id", entry.playerId}, {"name", entry.name}, {"score", entry.score}};
}

// The bearer token of a call, when it has one.
std::optional<std::string> BearerToken(const httplib::Request& request) {
    constexpr std::string_view kBearer = "Bearer ";
    // A missing header reads as an empty string, which fails the prefix test and gives no token.
    // The prefix is matched exactly, with its one space: "Bearer abc" yields "abc".
    const std::string header = request.get_header_value("Authorization");
    if (!std::string_view(header).starts_with(kBearer)) {
        return std::nullopt;
    }
    return header.substr(kBearer.size());
}

}  // namespace

// The limiters read options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before them in the class. The limiter counts per second, so 12 games a
// minute become 0.2: after a burst of 10, one more game every 5 seconds.
GamesServer::GamesServer(Storage& storage, ReplayPool& replays, ServerOptions options)
    : storage_(storage),
      replays_(replays),
      options_(std::move(options)),
      byAddress_(options_.addressCallsPerSecond, options_.addressBurst),
      gamesByToken_(options_.tokenGamesPerMinute / 60, options_.tokenGameBurst),
      http_(std::make_unique<httplib::Server>()) {
    Route();
}

// Defined here, where httplib::Server is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
GamesServer::~GamesServer() = default;

int GamesServer::Bind() {
    int socket = -1;
    // Setting this callback replaces the library's own, so the default options are applied by
    // hand. The library may try several addresses for a host, each with a new socket; the last one
    // seen is the one that was bound.
    http_->set_socket_options([&socket](int fd) {
        httplib::default_socket_options(fd);
        socket = fd;
    });
    // The two library calls report differently: one returns the port it chose or -1, the other
    // only whether it worked. Both are brought to a port or -1.
    const int port = options_.port == 0 ? http_->bind_to_any_port(options_.host)
                     : http_->bind_to_port(options_.host, options_.port) ? options_.port
                                                                         : -1;
    // The library listens with a backlog of a handful; a crowd of players arriving at once
    // would see refused connections, so the queue is the system's longest.
    if (port >= 0 && socket >= 0) {
        ::listen(socket, SOMAXCONN);
    }
    return port;
}

bool GamesServer::Listen() {
    return http_->listen_after_bind();
}

void GamesServer::Stop() {
    http_->stop();
}

void GamesServer::Route() {
    httplib::Server& http = *http_;
    const int threads = options_.requestThreads;
    // The library owns and deletes the pool it gets from this function.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A larger body is turned down by the library before a handler sees it.
    http.set_payload_max_length(kMaxBodyBytes);
    // In seconds. A stalled connection occupies one of the pool's threads, so these limits bound
    // how long it can.
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    http.set_logger(LogCall);
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& what) {
                // The details go to the log alone; the caller gets a fixed text, so database
                // messages do not leak into answers.
                std::fprintf(stderr, "armwrestle-service: %s\n", what.what());
            } catch (...) {
                std::fprintf(stderr, "armwrestle-service: an unknown failure\n");
            }
            Refuse(response, 500, "the service failed; try again later");
        });

    http.set_pre_routing_handler([this](const httplib::Request& request,
                                        httplib::Response& response) {
        // Only the configured page may call from a browser; any other origin gets no CORS
        // headers, so the browser keeps the answer from it.
        const std::string origin = request.get_header_value("Origin");
        // A request without an Origin header reads as an empty origin, which would equal an unset
        // option; hence the test for empty first.
        const bool allowed = !options_.origin.empty() && origin == options_.origin;
        if (allowed) {
            response.set_header("Access-Control-Allow-Origin", options_.origin);
            // The answer differs by origin, so a cache must not hand one origin's copy to another.
            response.set_header("Vary", "Origin");
            // So that the page waits as long as a busy service asks.
            response.set_header("Access-Control-Expose-Headers", "Retry-After");
        }
        // Preflights are answered before the limiter and so use up none of the address's calls.
        if (request.method == "OPTIONS") {
            if (allowed) {
                response.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
                response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
                response.set_header("Access-Control-Max-Age", "600");
            }
            response.status = allowed ? 204 : 403;
            return httplib::Server::HandlerResponse::Handled;
        }
        // With the defaults an address may make 60 calls at once and then 20 a second. The CORS
        // headers are already set, so the page can read this refusal and its Retry-After.
        if (!byAddress_.Allow(request.remote_addr)) {
            response.set_header("Retry-After", "1");
            Refuse(response, 429, "too many calls from this address; slow down");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // The player behind a call's token; answers 401 itself when there is none.
    const auto signedIn = [this](const httplib::Request& request,
                                 httplib::Response& response) -> std::optional<Player> {
        // An empty result means the 401 is already written, so a handler must return at once
        // without answering again.
        const auto token = BearerToken(request);
        std::optional<Player> player;
        if (token) {
            // Storage is given only the hash, so a token cannot be read back from it.
            player = storage_.FindPlayer(Sha256Hex(*token));
        }
        if (!player) {
            response.set_header("WWW-Authenticate", "Bearer");
            Refuse(response, 401,
                   token ? "unknown token: sign in again" : "sign in first: no bearer token");
        }
        return player;
    };

    http.Post("/v1/players", [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.body.empty()) {
            // Parsing without exceptions turns broken JSON into a discarded value, which gets a
            // 400; a throw would end as a 500. The body may also be empty, and its fields are not
            // read.
            const json body = json::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.is_object()) {
                Refuse(response, 400, "the body must be a JSON object");
                return;
            }
        }
        const std::string token = NewToken();
        const Player player = storage_.AddPlayer(TavernName(), Sha256Hex(token));
        // The one answer that carries the token. Only its hash was stored, so a player who loses
        // it cannot be given it again.
        Answer(response, 201, {{"id", player.id}, {"name", player.name}, {"token", token}});
    });

    http.Post("/v1/games", [this, signedIn](const httplib::Request& request,
                                            httplib::Response& response) {
        const auto player = signedIn(request, response);
        if (!player) {
            return;
        }
        // Checked before the parsing and the replay, the costly steps. A game refused later still
        // counts.
        if (!gamesByToken_.Allow(std::to_string(player->id))) {
            response.set_header("Retry-After", "10");
            Refuse(response, 429, "too many games from this player; slow down");
            return;
        }
        const json body = json::parse(request.body, nullptr, false);
        // The order matters: the lookup by key on a const object requires the key to exist, so
        // contains has to come before it.
        if (body.is_discarded() || !body.is_object() || !body.contains("recording") ||
            !body["recording"].is_string()) {
            Refuse(response, 400, "the body must be a JSON object with the recording as a string");
            return;
        }
        std::vector<std::int64_t> scores;
        std::vector<std::string> achievements;
        // A missing list counts as empty, so a game may be sent without claims. The const
        // references keep the returned temporaries alive to the end of the handler.
        const json& claimedScores = body.value("scores", json::array());
        const json& claimedAchievements = body.value("achievements", json::array());
        if (!claimedScores.is_array() || !claimedAchievements.is_array() ||
            claimedScores.size() > kMaxClaims || claimedAchievements.size() > kMaxClaims) {
            Refuse(response, 400, "scores and achievements must be short arrays");
            return;
        }
        for (const json& score : claimedScores) {
            // Numbers written with a fraction are refused too, even 3.0.
            if (!score.is_number_integer()) {
                Refuse(response, 400, "a score must be a whole number");
                return;
            }
            scores.push_back(score.get<std::int64_t>());
        }
        for (const json& achievement : claimedAchievements) {
            if (!achievement.is_string() ||
                achievement.get_ref<const std::string&>().size() > kMaxAchievementBytes) {
                Refuse(response, 400, "an achievement must be a short string");
                return;
            }
            achievements.push_back(achievement.get<std::string>());
        }
        // A reference into body, which outlives its use here, so a recording of several megabytes
        // is not copied.
        const std::string& recording = body["recording"].get_ref<const std::string&>();
        const auto verdict = replays_.Replay(recording);
        // No verdict means the game was not judged, so the caller may send the same recording
        // again; a refused recording gets 422 instead.
        if (!verdict) {
            response.set_header("Retry-After", "5");
            Refuse(response, 503, "too many games wait for their replay; try again soon");
            return;
        }
        if (!verdict->accepted) {
            Refuse(response, 422, "the recording was refused: " + verdict->reason);
            return;
        }
        // One unconfirmed claim refuses the whole game before anything is stored. If the replay
        // scored 120 and 300, claiming 300 passes, while claiming 300 and 500 fails on 500. A
        // score the replay found but the call did not claim is not passed on to storage.
        for (const std::int64_t score : scores) {
            if (std::find(verdict->scores.begin(), verdict->scores.end(), score) ==
                verdict->scores.end()) {
                Refuse(response, 422,
                       "the replay of the recording did not score " + std::to_string(score));
                return;
            }
        }
        for (const std::string& achievement : achievements) {
            if (std::find(verdict->achievements.begin(), verdict->achievements.end(),
                          achievement) == verdict->achievements.end()) {
                // Dumping the name as JSON quotes and escapes it within the message.
                Refuse(response, 422,
                       "the replay of the recording did not unlock " + json(achievement).dump());
                return;
            }
        }
        // unique drops only equal neighbours, so the sort has to come first: 300, 120, 300 becomes
        // 120, 300.
        std::sort(scores.begin(), scores.end());
        scores.erase(std::unique(scores.begin(), scores.end()), scores.end());
        std::sort(achievements.begin(), achievements.end());
        achievements.erase(std::unique(achievements.begin(), achievements.end()),
                           achievements.end());
        // The hash comes from the replay's verdict, not from the text the caller sent.
        const StoredGame stored =
            storage_.StoreGame(player->id, verdict->transcriptHash, scores, achievements);
        if (stored.anotherPlayers) {
            Refuse(response, 409, "this recording is another player's game");
            return;
        }
        Answer(response, 200,
               {{"game", stored.gameId},
                {"scores", stored.scores},
                {"achievements", stored.achievements}});
    });

    http.Get("/v1/leaderboard", [this, signedIn](const httplib::Request& request,
                                                 httplib::Response& response) {
        int limit = kDefaultBoardSize;
        if (request.has_param("limit")) {
            const std::string text = request.get_param_value("limit");
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), limit);
            // The whole text must be the number: "10x" stops early, an empty text or "+5" does not
            // parse, and a number too large for an int gives an error. 0 and 101 parse but lie
            // outside the range.
            if (error != std::errc() || end != text.data() + text.size() || limit < 1 ||
                limit > kMaxBoardSize) {
                Refuse(response, 400,
                       "limit must be a whole number from 1 to " + std::to_string(kMaxBoardSize));
                return;
            }
        }
        json answer = {{"entries", json::array()}};
        for (const BoardEntry& entry : storage_.Leaderboard(limit)) {
            answer["entries"].push_back(EntryJson(entry));
        }
        // Signing in is optional here, but a token that is sent must be good: a bad one gets 401,
        // not the board without the player.
        if (request.has_header("Authorization")) {
            const auto player = signedIn(request, response);
            if (!player) {
                return;
            }
            const auto rank = storage_.RankOf(player->id);
            // A player without a rank still gets the same four fields, with null for rank and
            // score.
            answer["player"] = rank ? EntryJson(*rank)
                                    : json{{"rank", nullptr},
                                           {"id", player->id},
                                           {"name", player->name},
                                           {"score", nullptr}};
        }
        Answer(response, 200, answer);
    });

    http.Get("/v1/achievements",
             [this, signedIn](const httplib::Request& request, httplib::Response& response) {
                 const auto player = signedIn(request, response);
                 if (!player) {
                     return;
                 }
                 // The id comes from the token alone, so a call can read only its own player's
                 // list.
                 Answer(response, 200, {{"achievements", storage_.Achievements(player->id)}});
             });
}

}  // namespace service
