/*
 * Runs posted jobs on worker threads that share one queue, guarded by mutex_. Post fills the queue
 * and signals wake_, RunJobs empties it, and running_ counts jobs taken but not finished, so
 * WaitIdle can tell an empty queue from finished work. A process-wide set of live pools lets the
 * fork handlers lock and reset each one.
 */
#include "platform/assets/WorkerPool.h"

#include <pthread.h>

#include <algorithm>
#include <set>

namespace crumble {
namespace {

// The live pools, for the fork handlers.
std::mutex& PoolsLock() {
    static std::mutex lock;
    return lock;
}

std::set<WorkerPool*>& Pools() {
    static std::set<WorkerPool*> pools;
    return pools;
}

}  // namespace

WorkerPool::WorkerPool(std::size_t threadCount)
    : threadCount_(std::max<std::size_t>(1, threadCount)) {
    // The static makes the registration happen once per process; the handlers then reach every
    // pool through the set.
    static const int registered =
        pthread_atfork(&BeforeFork, &AfterForkInParent, &AfterForkInChild);
    (void)registered;
    const std::lock_guard lock(PoolsLock());
    Pools().insert(this);
}

void WorkerPool::BeforeFork() {
    PoolsLock().lock();
    for (WorkerPool* pool : Pools()) pool->mutex_.lock();
}

void WorkerPool::AfterForkInParent() {
    for (WorkerPool* pool : Pools()) pool->mutex_.unlock();
    PoolsLock().unlock();
}

// Jobs running at the fork finish only in the parent; the copy forgets them.
void WorkerPool::AfterForkInChild() {
    for (WorkerPool* pool : Pools()) {
        pool->forked_ = true;
        pool->running_ = 0;
        pool->jobs_.clear();
        pool->mutex_.unlock();
    }
    PoolsLock().unlock();
}

WorkerPool::~WorkerPool() {
    {
        // Leaving the set first keeps the fork handlers away from a pool that is being torn down.
        const std::lock_guard lock(PoolsLock());
        Pools().erase(this);
    }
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
    // One core gives 0, raised to 1; 12 give 6; 32 give 16, cut to 8. An unknown count is reported
    // as 0 and also gives 1.
    return std::clamp<std::size_t>(cores / 2, 1, 8);
}

void WorkerPool::Post(std::function<void()> job) {
    if (forked_) {
        job();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Checked under the lock, so the threads are started only once.
        if (threads_.empty()) StartThreads();
    }
    wake_.notify_one();
}

void WorkerPool::WaitIdle() {
    if (forked_) return;
    std::unique_lock lock(mutex_);
    // A job must not call this on its own pool's worker: it counts in running_ itself and would
    // wait forever.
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
        // The lock is released while the job runs, so other workers can take jobs and the job
        // itself may post more.
        lock.unlock();
        job();
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace crumble
