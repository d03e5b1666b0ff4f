#pragma once

// A transport whose calls the test answers by hand, so every order of events is the test's to
// choose; and what the client logged of its problems.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Online/Transport.h"

namespace onlinetest {

// The calls the client started, answered when the test says.
struct Calls {
    struct Started {
        online::Call call;
        online::Transport::Done done;
    };
    std::deque<Started> waiting;
    int waits = 0;  // how often the client waited for an answer

    // Answers the oldest call; its request, for the test to look at.
    online::Call Answer(online::Answer answer) {
        EXPECT_FALSE(waiting.empty());
        if (waiting.empty()) {
            return {};
        }
        Started started = std::move(waiting.front());
        waiting.pop_front();
        started.done(std::move(answer));
        return started.call;
    }
    online::Call Answer(int status, std::string body = {}) {
        return Answer(online::Answer{status, std::move(body)});
    }
};

class HandAnsweredTransport : public online::Transport {
  public:
    explicit HandAnsweredTransport(Calls& calls) : calls_(calls) {}
    void Start(online::Call call, Done done) override {
        calls_.waiting.push_back({std::move(call), std::move(done)});
    }
    void Poll() override {}
    bool Wait(std::chrono::milliseconds /*longest*/) override {
        ++calls_.waits;
        return false;
    }

  private:
    Calls& calls_;
};

// The client's warnings and errors among transcript lines.
inline std::vector<std::string> ClientProblems(const std::vector<std::string>& lines) {
    std::vector<std::string> problems;
    for (const std::string& line : lines) {
        if (line.starts_with("LOG WARNING GamesService") ||
            line.starts_with("LOG ERROR GamesService")) {
            problems.push_back(line);
        }
    }
    return problems;
}

}  // namespace onlinetest
