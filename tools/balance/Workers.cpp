/*
 * Plays numbered jobs and gathers their rounds in job order, in this process for one worker and in
 * forked children for more. The children share one mapping with the parent: a board of counters
 * and an error text, then a slot for every round. Each child draws job numbers from the board and
 * copies its rounds into the slots of that job, while the parent reaps children and reports
 * progress. The mapping and the board must be ready before the first fork, and the slots are read
 * only after the last child has ended.
 */
#include "balance/Workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace balance {

namespace {

// What the workers share with the parent, at the start of one anonymous shared mapping; the
// rounds follow it.
struct Board {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::atomic<int> failed{0};
    char error[1024] = {};
};
static_assert(std::atomic<std::size_t>::is_always_lock_free,
              "the workers count through plain shared memory");

std::vector<RoundOutcome> Take(const Job& job, std::size_t index, std::size_t roundsPerJob) {
    std::vector<RoundOutcome> rounds = job(index);
    if (rounds.size() != roundsPerJob) {
        throw std::runtime_error("balance: a game played " + std::to_string(rounds.size()) +
                                 " rounds, not " + std::to_string(roundsPerJob));
    }
    return rounds;
}

std::vector<RoundOutcome> RunHere(std::size_t jobs, std::size_t roundsPerJob, const Job& job,
                                  const Progress& progress) {
    std::vector<RoundOutcome> all;
    all.reserve(jobs * roundsPerJob);
    for (std::size_t i = 0; i < jobs; ++i) {
        const auto rounds = Take(job, i, roundsPerJob);
        all.insert(all.end(), rounds.begin(), rounds.end());
        if (progress) {
            progress(i + 1, jobs);
        }
    }
    return all;
}

// A child's life: jobs until none is left or another worker failed; never returns.
[[noreturn]] void Work(Board& board, RoundOutcome* rounds, std::size_t jobs,
                       std::size_t roundsPerJob, const Job& job) {
    try {
        for (;;) {
            // The atomic add gives each index to one worker only; the counter runs past `jobs` as
            // the workers find nothing left.
            const std::size_t i = board.next.fetch_add(1);
            if (i >= jobs || board.failed.load() != 0) {
                break;
            }
            const auto played = Take(job, i, roundsPerJob);
            // The job's index picks the slots, so the order of finishing does not matter: with 4
            // rounds a job, job 3 fills slots 12 to 15.
            std::memcpy(static_cast<void*>(rounds + i * roundsPerJob), played.data(),
                        played.size() * sizeof(RoundOutcome));
            board.done.fetch_add(1);
        }
    } catch (const std::exception& failure) {
        // Only the worker that turns the flag from 0 to 1 writes the text, so two failing children
        // do not mix their messages.
        if (board.failed.exchange(1) == 0) {
            std::snprintf(board.error, sizeof board.error, "%s", failure.what());
        }
        _exit(1);
    }
    // No exit handlers, no flushing of what the parent buffered before the fork.
    _exit(0);
}

}  // namespace

int EveryCore() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::vector<RoundOutcome> RunJobs(std::size_t jobs, std::size_t roundsPerJob, int workers,
                                  const Job& job, const Progress& progress) {
    // Between 1 and the number of jobs: 8 workers for 3 jobs become 3, and no jobs at all still
    // gives 1, which returns an empty list from RunHere.
    workers = static_cast<int>(
        std::min<std::size_t>(std::max(workers, 1), std::max<std::size_t>(jobs, 1)));
    if (workers == 1) {
        return RunHere(jobs, roundsPerJob, job, progress);
    }
    const std::size_t roundsBytes = jobs * roundsPerJob * sizeof(RoundOutcome);
    // Rounds the board's size up to the alignment of RoundOutcome: a board of 1050 bytes with
    // alignment 8 would put the rounds at 1056.
    const std::size_t offset =
        (sizeof(Board) + alignof(RoundOutcome) - 1) / alignof(RoundOutcome) * alignof(RoundOutcome);
    const std::size_t size = offset + roundsBytes;
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::runtime_error("balance: no shared memory for the workers");
    }
    // Releases the mapping on every return or throw below; children leave through _exit and never
    // run it.
    struct Unmap {
        void* memory;
        std::size_t size;
        ~Unmap() { munmap(memory, size); }
    } unmap{memory, size};
    auto* board = new (memory) Board;
    auto* rounds = reinterpret_cast<RoundOutcome*>(static_cast<char*>(memory) + offset);

    // What is buffered now would be written once by every child too.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<pid_t> children;
    for (int w = 0; w < workers; ++w) {
        const pid_t child = fork();
        if (child == 0) {
            Work(*board, rounds, jobs, roundsPerJob, job);
        }
        // Children already started see the flag when they ask for their next job, and the loop
        // below still waits for them.
        if (child < 0) {
            board->failed.store(1);
            std::snprintf(board->error, sizeof board->error, "balance: cannot start a worker");
            break;
        }
        children.push_back(child);
    }

    std::string died;
    std::size_t reported = 0;
    while (!children.empty()) {
        for (auto it = children.begin(); it != children.end();) {
            int status = 0;
            const pid_t ended = waitpid(*it, &status, WNOHANG);
            if (ended == 0) {
                ++it;
                continue;
            }
            // A child killed by a signal cannot raise the flag itself, so the parent does it to
            // stop the others; one that caught an exception has already raised it.
            if (ended == *it && WIFSIGNALED(status) && died.empty()) {
                died = "balance: a worker died of signal " + std::to_string(WTERMSIG(status));
                board->failed.store(1);
            }
            it = children.erase(it);
        }
        // Read after the reaping, so the pass that removes the last child also reports the final
        // count; several jobs done between two passes make one report.
        const std::size_t done = board->done.load();
        if (progress && done != reported) {
            reported = done;
            progress(done, jobs);
        }
        if (!children.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (board->failed.load() != 0) {
        throw std::runtime_error(board->error[0] != '\0' ? std::string(board->error) : died);
    }
    // Catches a child that ended early without raising the flag, which would leave slots unfilled.
    if (board->done.load() != jobs) {
        throw std::runtime_error("balance: the workers played " +
                                 std::to_string(board->done.load()) + " games of " +
                                 std::to_string(jobs));
    }
    // The vector copies the rounds out before `unmap` is destroyed.
    return {rounds, rounds + jobs * roundsPerJob};
}

}  // namespace balance
