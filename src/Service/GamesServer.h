#pragma once

#include <memory>
#include <string>

#include "Service/RateLimiter.h"
#include "Service/ReplayPool.h"
#include "Service/Storage.h"

namespace httplib {
class Server;
}

namespace service {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8081;  // 0: any free port
    // The page's origin that may call from a browser; empty lets no page call.
    std::string origin;
    double addressCallsPerSecond = 20;
    double addressBurst = 60;
    double tokenGamesPerMinute = 12;
    double tokenGameBurst = 10;
    int requestThreads = 64;
};

// The service's HTTP calls (players, games, the board, achievements) on a storage, with the
// replays done by a pool.
class GamesServer {
  public:
    GamesServer(Storage& storage, ReplayPool& replays, ServerOptions options);
    ~GamesServer();
    GamesServer(const GamesServer&) = delete;
    GamesServer& operator=(const GamesServer&) = delete;

    // The port listened on, or -1 when the address cannot be taken.
    int Bind();
    // Serves until Stop(); false when it could not.
    bool Listen();
    void Stop();

  private:
    void Route();

    Storage& storage_;
    ReplayPool& replays_;
    ServerOptions options_;
    RateLimiter byAddress_;
    RateLimiter gamesByToken_;
    std::unique_ptr<httplib::Server> http_;
};

// The largest body a call may send: a recording of the driver's 4 MiB, escaped in JSON.
inline constexpr std::size_t kMaxBodyBytes = 6u << 20;

}  // namespace service
