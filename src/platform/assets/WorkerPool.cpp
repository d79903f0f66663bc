#include "platform/assets/WorkerPool.h"

#include <algorithm>

namespace crumble {

WorkerPool::WorkerPool(std::size_t threadCount)
    : threadCount_(std::max<std::size_t>(1, threadCount)) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
        jobs_.clear();  // nobody is left to hear about them
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

std::size_t WorkerPool::DefaultThreadCount() {
    const std::size_t cores = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(cores / 2, 1, 8);
}

void WorkerPool::Post(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (threads_.empty()) StartThreads();
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::StartThreads() {
    threads_.reserve(threadCount_);
    for (std::size_t i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { RunJobs(); });
}

void WorkerPool::RunJobs() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (closing_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        lock.unlock();
        job();
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace crumble
