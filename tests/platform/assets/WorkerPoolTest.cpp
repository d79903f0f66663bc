#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "platform/assets/WorkerPool.h"

namespace crumble {
namespace {

// A copy of the process made by fork() has none of the pool's threads. A job
// posted in the copy still runs, and waiting for the pool returns, instead of
// the copy hanging on work nobody will do. The copy has 10 s before an alarm
// ends it.
TEST(WorkerPoolTest, ACopyMadeByForkRunsItsJobsItself) {
    WorkerPool pool(2);
    std::atomic<int> ran{0};
    for (int k = 0; k < 8; ++k) pool.Post([&ran] { ++ran; });
    pool.WaitIdle();
    ASSERT_EQ(ran.load(), 8);

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(10);
        bool done = false;
        pool.Post([&done] { done = true; });
        pool.WaitIdle();
        _exit(done ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the copy hung or crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // The parent's workers go on as before.
    pool.Post([&ran] { ++ran; });
    pool.WaitIdle();
    EXPECT_EQ(ran.load(), 9);
}

}  // namespace
}  // namespace crumble
