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

    const std::size_t threadCount_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was posted, or the pool is closing
    std::condition_variable idle_;  // the last job finished
    std::deque<std::function<void()>> jobs_;
    std::size_t running_ = 0;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace crumble
