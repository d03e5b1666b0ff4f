#pragma once

#include <map>
#include <string>

#include "Online/Transport.h"

namespace online {

// The page's way to the service: the browser's fetch, started from a frame and looked at again at
// the next ones. The page has no threads, and the game is suspended between frames (asyncify), so
// nothing calls into it when an answer comes: the page keeps the answer until a Poll takes it.
// emscripten's own fetch library would call back at such moments, and needs XHR.
class FetchTransport : public Transport {
  public:
    explicit FetchTransport(std::string url);
    // The calls still under way are forgotten: their answers, when they come, go nowhere.
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    void Start(Call call, Done done) override;
    void Poll() override;
    bool Wait(std::chrono::milliseconds longest) override;

  private:
    std::string url_;
    std::map<int, Done> underWay_;
};

}  // namespace online
