// Games played side by side in worker processes: the rounds come back in job order, whatever
// the number of workers, and a failing game fails the run with its own message.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "balance/Workers.h"

namespace balance {
namespace {

std::vector<RoundOutcome> Numbered(std::size_t job) {
    std::vector<RoundOutcome> rounds(2);
    rounds[0].fists = static_cast<int>(job);
    rounds[1].fists = static_cast<int>(job) * 10;
    rounds[1].result = job % 2 == 0 ? game::ResultState::Win : game::ResultState::Lose;
    return rounds;
}

TEST(Workers, GiveTheRoundsInJobOrderOnAnyNumberOfWorkers) {
    for (const int workers : {1, 3, 8}) {
        SCOPED_TRACE(workers);
        std::size_t lastHeard = 0;
        const auto rounds = RunJobs(50, 2, workers, Numbered,
                                    [&](std::size_t done, std::size_t) { lastHeard = done; });
        ASSERT_EQ(rounds.size(), 100u);
        for (std::size_t job = 0; job < 50; ++job) {
            EXPECT_EQ(rounds[2 * job].fists, static_cast<int>(job));
            EXPECT_EQ(rounds[2 * job + 1].fists, static_cast<int>(job) * 10);
            EXPECT_EQ(rounds[2 * job + 1].result,
                      job % 2 == 0 ? game::ResultState::Win : game::ResultState::Lose);
        }
        EXPECT_EQ(lastHeard, 50u);
    }
}

TEST(Workers, AFailingGameFailsTheRunWithItsMessage) {
    const Job failing = [](std::size_t job) {
        if (job == 17) {
            throw std::runtime_error("balance: game 17 went wrong");
        }
        return Numbered(job);
    };
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        try {
            RunJobs(40, 2, workers, failing);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "balance: game 17 went wrong");
        }
        // A game that plays the wrong number of rounds is as wrong.
        EXPECT_THROW(RunJobs(5, 3, workers, Numbered), std::runtime_error);
    }
}

}  // namespace
}  // namespace balance
