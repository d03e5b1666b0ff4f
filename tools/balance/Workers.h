#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "balance/RoundPlayer.h"

namespace balance {

// One job: the rounds of one game, `roundsPerJob` of them.
using Job = std::function<std::vector<RoundOutcome>(std::size_t job)>;
// Hears how many jobs are done, of how many; called from the calling thread only.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

// Every core there is (at least 1).
int EveryCore();

// Runs jobs 0 to jobs - 1 and returns their rounds one job after another, in job order, whatever
// the number of workers. The game keeps its objects in globals, so workers are processes, not
// threads: with more than one worker the jobs run in that many children of this process, each
// taking the next job not yet taken. A job that throws (in a child: a child that fails or dies)
// makes the whole run throw std::runtime_error once every worker has stopped.
std::vector<RoundOutcome> RunJobs(std::size_t jobs, std::size_t roundsPerJob, int workers,
                                  const Job& job, const Progress& progress = {});

}  // namespace balance
