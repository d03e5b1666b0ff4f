/*
 * Runs each replay in a child process and bounds how many run and wait at once. Replay takes a
 * slot and calls RunInWorker, which starts the program again with pipes as its standard input and
 * output, sends the recording, closes that pipe to mark the end and reads the answer until the
 * worker closes its side or the deadline passes. RunWorker is the child's half: it limits its own
 * process, reads, replays and writes. The two halves share the JSON form of VerdictText and
 * ReadVerdict, so a changed key must change in both.
 */
#include "Service/ReplayPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "Driver/ScriptParser.h"

extern char** environ;

namespace service {

namespace {

// The memory a replay may take: the game with its scene is far smaller.
constexpr rlim_t kWorkerMemoryBytes = rlim_t{1} << 30;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the address sanitizer through __has_feature and GCC through __SANITIZE_ADDRESS__;
// either one leaves out the memory limit in RunWorker.
#define ARMWRESTLE_SERVICE_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ARMWRESTLE_SERVICE_SANITIZED 1
#endif

// Owns one descriptor, so every early return closes what was opened. It cannot be copied, since
// two owners would close the same number twice, and by then it may belong to another thread's
// file.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            // Makes a second Close, or the destructor after an early Close, do nothing.
            fd_ = -1;
        }
    }

  private:
    int fd_ = -1;
};

// A pipe may take only part of the data: of 100 bytes it might take 60, and the loop then sends
// the other 40. Returns false as soon as a write fails.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ReplayVerdict Failed(std::string reason) {
    ReplayVerdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

// The hash travels under the key "transcript". The dump has no indentation, so the answer is one
// compact line.
std::string VerdictText(const ReplayVerdict& verdict) {
    nlohmann::json out = {{"accepted", verdict.accepted},
                          {"reason", verdict.reason},
                          {"scores", verdict.scores},
                          {"achievements", verdict.achievements},
                          {"transcript", verdict.transcriptHash}};
    // A game's text is not ours to trust: bytes that are not UTF-8 are replaced, not thrown.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Gives nothing for text that is not JSON, lacks a key or has a value of the wrong type. Empty
// text counts as such, so a worker that wrote nothing is not taken for a verdict.
std::optional<ReplayVerdict> ReadVerdict(std::string_view text) {
    const auto in = nlohmann::json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) {
        return std::nullopt;
    }
    try {
        ReplayVerdict verdict;
        verdict.accepted = in.at("accepted").get<bool>();
        verdict.reason = in.at("reason").get<std::string>();
        verdict.scores = in.at("scores").get<std::vector<std::int64_t>>();
        verdict.achievements = in.at("achievements").get<std::vector<std::string>>();
        verdict.transcriptHash = in.at("transcript").get<std::string>();
        return verdict;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// At least one worker is kept, since with none Replay would wait forever. A negative `maxWaiting`
// becomes 0: a call is then turned away whenever all workers are busy.
ReplayPool::ReplayPool(std::filesystem::path program, int workers, int maxWaiting,
                       ReplayLimits limits)
    : program_(std::move(program)),
      workers_(workers < 1 ? 1 : workers),
      maxWaiting_(maxWaiting < 0 ? 0 : maxWaiting),
      limits_(limits) {}

// Blocks the calling thread until its replay is done. With 2 workers and 3 places to wait, a sixth
// call at the same time gets nothing back.
std::optional<ReplayVerdict> ReplayPool::Replay(std::string_view recording) {
    {
        std::unique_lock lock(mutex_);
        if (running_ >= workers_ && waiting_ >= maxWaiting_) {
            return std::nullopt;
        }
        // Counted as waiting even when a slot is free; the lock is then held until the count drops
        // again, so no other call sees it.
        ++waiting_;
        freed_.wait(lock, [this] { return running_ < workers_; });
        --waiting_;
        // Raised under the same lock that saw the free slot, so two calls cannot both take it.
        ++running_;
    }
    // The lock is not held here; otherwise replays would run one after another.
    ReplayVerdict verdict = RunInWorker(recording);
    {
        const std::lock_guard lock(mutex_);
        --running_;
    }
    freed_.notify_one();
    return verdict;
}

ReplayVerdict ReplayPool::RunInWorker(std::string_view recording) const {
    // In each pair, index 0 is the end to read and index 1 the end to write. O_CLOEXEC keeps them
    // from workers that other threads start meanwhile; a stray copy of a write end would hide the
    // end of file from its reader.
    int toWorker[2];
    int fromWorker[2];
    if (::pipe2(toWorker, O_CLOEXEC) != 0) {
        return Failed("the service cannot start a replay");
    }
    // Wrapped at once, so that a failure of the second pipe still closes the first.
    Fd toRead(toWorker[0]);
    Fd toWrite(toWorker[1]);
    if (::pipe2(fromWorker, O_CLOEXEC) != 0) {
        return Failed("the service cannot start a replay");
    }
    Fd fromRead(fromWorker[0]);
    Fd fromWrite(fromWorker[1]);

    // The child performs these in the order they are added: the pipe ends must be copied to
    // standard input and output before everything above standard error is closed.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, toRead.get(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, fromWrite.get(), STDOUT_FILENO);
    // Nothing else of the service's (its listening socket, its clients' connections, the
    // database) goes to the worker, which may outlive a killed service for a moment.
    ::posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // These strings are named because `argv` points into them, so they must live until the spawn.
    // The limits follow the flag in the order frames, CPU seconds, taps; a limit of 10 seconds is
    // written "10.000000".
    const std::string program = program_.string();
    const std::string flag(kWorkerFlag);
    const std::string frames = std::to_string(limits_.maxFrames);
    const std::string cpu = std::to_string(limits_.maxCpuSeconds);
    const std::string taps = std::to_string(limits_.maxTapsPerSecond);
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(flag.c_str()),
                               const_cast<char*>(frames.c_str()),  const_cast<char*>(cpu.c_str()),
                               const_cast<char*>(taps.c_str()),    nullptr};
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return Failed("the service cannot start a replay");
    }
    // The service must drop its copies of the worker's ends. While it held `fromWrite` itself,
    // reading the answer would never reach the end of file.
    toRead.Close();
    fromWrite.Close();
    // The worker reads the whole recording before it answers, so this cannot block on its
    // answer; a worker that died early only fails the write (SIGPIPE is ignored).
    WriteAll(toWrite.get(), recording);
    // This is the end of file the worker reads up to; without it, the worker would wait for more
    // and the service for its answer.
    toWrite.Close();

    // Its CPU time is bounded by the system; the wall clock as well, for a worker that waits.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::milliseconds(static_cast<int>((limits_.maxCpuSeconds * 2 + 5) * 1000));
    std::string answer;
    bool timedOut = false;
    char buffer[4096];
    while (answer.size() < (1u << 20)) {
        // Worked out anew on each turn, so interrupted waits and answers that arrive in small
        // pieces do not move the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{fromRead.get(), POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        // The poll also wakes when the worker closes its end; the read then gives 0 and the loop
        // is over.
        const ssize_t got = ::read(fromRead.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    // Must come before the wait below, which would otherwise last as long as the stuck worker.
    if (timedOut) {
        ::kill(pid, SIGKILL);
    }
    // Collects the exit status, without which the dead worker would stay behind as a zombie.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Tested before the exit status: a worker stopped by a signal has not exited normally either
    // and would get the general message.
    if (timedOut || (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)) {
        return Failed("the replay took longer than its time");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Failed("the replay failed");
    }
    auto verdict = ReadVerdict(answer);
    if (!verdict) {
        return Failed("the replay failed");
    }
    return *verdict;
}

// The limits hold for the whole process that calls this, so it belongs in a worker and not in the
// service.
int ReplayPool::RunWorker(const ReplayLimits& limits) {
    // Set above the replay's own limit, so that its check can answer first with a proper verdict.
    // A limit of 10 gives 11 s for SIGXCPU and 12 s for the final kill; 2.5 gives 4 and 5.
    const auto cpu = static_cast<rlim_t>(std::ceil(limits.maxCpuSeconds)) + 1;
    const rlimit cpuLimit{cpu, cpu + 1};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
#ifndef ARMWRESTLE_SERVICE_SANITIZED
    // The sanitizers reserve far more address space than they use.
    const rlimit memoryLimit{kWorkerMemoryBytes, kWorkerMemoryBytes};
    ::setrlimit(RLIMIT_AS, &memoryLimit);
#endif
    std::string recording;
    char buffer[65536];
    // Goes on until the size is past the maximum, not just at it, so an oversized recording is
    // still seen as too large by ReplayRecording without being read in full.
    while (recording.size() <= driver::kMaxScriptBytes) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        recording.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string text = VerdictText(ReplayRecording(recording, limits));
    // A refused recording also exits with 0; 1 means that the answer could not be written.
    return WriteAll(STDOUT_FILENO, text) ? 0 : 1;
}

}  // namespace service
