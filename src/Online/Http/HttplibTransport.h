#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Online/Transport.h"

namespace httplib {
class Client;
}

namespace online {

// The desktop's way to the service: cpp-httplib's blocking calls, made one after the other on a
// thread of its own; their answers wait for the frame thread's Poll.
class HttplibTransport : public Transport {
  public:
    explicit HttplibTransport(std::string url);
    // The call under way is cut short (the game does not wait for a slow service to close) and
    // the calls not started are dropped.
    ~HttplibTransport() override;
    HttplibTransport(const HttplibTransport&) = delete;
    HttplibTransport& operator=(const HttplibTransport&) = delete;

    void Start(Call call, Done done) override;
    void Poll() override;
    bool Wait(std::chrono::milliseconds longest) override;

  private:
    void Run();

    std::string origin_;  // scheme, host and port: what cpp-httplib's client takes
    std::string base_;    // the address's path, before each call's ("" or "/games")
    std::mutex mutex_;
    std::condition_variable wake_;      // the thread: a call to make, or stop
    std::condition_variable answered_;  // the frame thread: an answer came
    std::deque<std::pair<Call, Done>> calls_;
    // Handed over by swapping, so that a Poll with nothing answered touches no heap.
    std::vector<std::pair<Answer, Done>> answers_;
    std::vector<std::pair<Answer, Done>> answeredNow_;
    httplib::Client* underWay_ = nullptr;  // the client of the call being made
    bool stopping_ = false;
    bool stopped_ = false;  // the thread is done
    std::condition_variable ended_;
    std::thread thread_;
};

}  // namespace online
