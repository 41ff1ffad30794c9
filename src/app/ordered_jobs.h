// A fixed pool of threads over a numbered list of jobs whose results are
// handed on in the list's order, with a bounded number of results waiting.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What one job gave: its text, or why it failed.
struct JobResult {
    bool ok = true;
    std::string text;     // ok: what goes to the output, whole
    std::string problem;  // not ok: one line naming the job and why; ok: a note, or empty
};

// Runs work(job, worker) for every job from 0 to job_count - 1 on `workers`
// threads (worker 0 to workers - 1, each running one job at a time; with one
// worker the calling thread runs them), and calls deliver(job, result) on
// the calling thread in the order of the jobs. At most `window` results are
// held at once: a worker that is that far ahead waits, so memory stays
// bounded whatever the number of jobs.
void run_jobs_in_order(
    std::size_t job_count, int workers, std::size_t window,
    const std::function<JobResult(std::size_t job, int worker)>& work,
    const std::function<void(std::size_t job, const JobResult& result)>& deliver);
