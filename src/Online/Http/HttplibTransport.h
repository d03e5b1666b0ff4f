#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "Online/Transport.h"

namespace online {

// The desktop's way to the service: cpp-httplib's blocking calls, made one after the other on a
// thread of its own; their answers wait for the frame thread's Poll.
class HttplibTransport : public Transport {
  public:
    explicit HttplibTransport(std::string url);
    // Waits for the call under way (bounded by its timeouts); the calls not started are dropped.
    ~HttplibTransport() override;
    HttplibTransport(const HttplibTransport&) = delete;
    HttplibTransport& operator=(const HttplibTransport&) = delete;

    void Start(Call call, Done done) override;
    void Poll() override;
    bool Wait(std::chrono::milliseconds longest) override;

  private:
    void Run();

    const std::string url_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the thread: a call to make, or stop
    std::condition_variable answered_;  // the frame thread: an answer came
    std::deque<std::pair<Call, Done>> calls_;
    std::deque<std::pair<Answer, Done>> answers_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace online
