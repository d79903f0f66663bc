#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace crumble {

// A few threads that run posted jobs in the order they were posted. The
// threads start with the first job, so a game that never loads in the
// background never pays for them.
//
// A process copied by fork() keeps only the thread that forked: the pool
// holds its lock across the fork, so no worker holds it in the copy, and in
// the copy it runs every job at once on the posting thread.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run.
    void WaitIdle();

    // Half the cores, from 1 to 8: loading must not starve the main thread.
    static std::size_t DefaultThreadCount();

private:
    void StartThreads();
    void RunJobs();
    static void BeforeFork();
    static void AfterForkInParent();
    static void AfterForkInChild();

    const std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the pool is closing
    std::condition_variable idle_;  // the last job finished
    std::deque<std::function<void()>> jobs_;
    std::size_t running_ = 0;
    bool closing_ = false;
    bool forked_ = false;  // this is a copy of the process: the workers are gone
    std::vector<std::thread> threads_;
};

}  // namespace crumble
