#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace online {

// One call to the online service.
struct Call {
    std::string method;  // "GET" or "POST"
    std::string path;   // from the service's address on, with its query: "/v1/leaderboard?limit=10"
    std::string token;  // sent as "Authorization: Bearer" when not empty
    std::string body;   // JSON, for a POST
};

// The most of an answer's body a transport takes; the service's answers are far smaller, and a
// larger one comes with an empty body (it is not what the service sends).
inline constexpr std::size_t kLargestAnswer = 256u << 10;

struct Answer {
    int status = 0;  // 0: no answer (the service could not be reached, or took too long)
    std::string body;
    // How long the service asked the client to wait before calling again (Retry-After).
    std::chrono::seconds retryAfter{0};
};

// How the client reaches the service. A call goes out without the frame waiting for it; its answer
// comes back on the frame thread, from Poll, which the client runs between frames. The desktop's
// makes its calls with cpp-httplib on a thread of its own; the page's with the browser's fetch.
class Transport {
  public:
    using Done = std::function<void(Answer)>;

    virtual ~Transport() = default;

    // `done` runs from a later Poll, never after the transport is gone.
    virtual void Start(Call call, Done done) = 0;
    // Runs the `done` of each call answered since the last Poll.
    virtual void Poll() = 0;
    // Waits at most `longest` for an answer and polls; false when this transport cannot wait (a
    // page's answers come only between its frames).
    virtual bool Wait(std::chrono::milliseconds longest) = 0;
};

}  // namespace online
