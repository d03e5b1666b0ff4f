#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Service/Replay.h"

namespace service {

// Replays run in worker processes of their own, a few at a time: a game that loops, grows or
// crashes costs its worker (held to its CPU time and memory by the system), never the service or
// its request threads. The worker is this program again, started with kWorkerFlag.
class ReplayPool {
  public:
    static constexpr std::string_view kWorkerFlag = "--replay-worker";

    ReplayPool(std::filesystem::path program, int workers, int maxWaiting, ReplayLimits limits);

    // The verdict, or nothing when more games wait than the pool takes (the caller says busy).
    std::optional<ReplayVerdict> Replay(std::string_view recording);

    // A worker's whole run: reads the recording from standard input, writes the verdict to
    // standard output. Returns the exit status.
    static int RunWorker(const ReplayLimits& limits);

    const ReplayLimits& limits() const { return limits_; }

  private:
    ReplayVerdict RunInWorker(std::string_view recording) const;

    std::filesystem::path program_;
    int workers_;
    int maxWaiting_;
    ReplayLimits limits_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int running_ = 0;
    int waiting_ = 0;
};

// The verdict as a worker writes it, and back.
std::string VerdictText(const ReplayVerdict& verdict);
std::optional<ReplayVerdict> ReadVerdict(std::string_view text);

}  // namespace service
