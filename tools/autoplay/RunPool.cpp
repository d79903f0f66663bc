/*
 * Plays the runs of a level range in forked child processes and gathers their results in the
 * parent. Play forks one child per job, each child goes through Work and writes a text line per
 * finished run, and the parent polls the pipes and turns whole lines back into records. After the
 * fork the processes share no variables, so the pipes and the exit codes are all the parent learns
 * from.
 */
#include "autoplay/RunPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace crumble {
namespace {

struct Worker {
    pid_t pid = -1;
    int in = -1;
    std::string pending;
};

// A pipe may take only part of the text, so the loop goes on from the first unsent byte; an error
// ends it with the rest unsent.
void WriteAll(int out, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(out, text.data() + sent, text.size() - sent);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The whole lines that have come in; what is left waits for its end.
void TakeLines(Worker& worker, std::vector<RunRecord>& records, int total,
               const RunPool::Progress& progress) {
    // With "A\nB\nC" pending, the lines A and B are taken and C stays until a later chunk brings
    // its newline. A line that Read rejects is erased without a record or a progress call.
    for (std::size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
        RunRecord record;
        if (RunRecord::Read(worker.pending.substr(0, end), record)) {
            records.push_back(record);
            if (progress) progress(record, static_cast<int>(records.size()), total);
        }
        worker.pending.erase(0, end + 1);
    }
}

}  // namespace

void RunPool::Work(const Plan& plan, int worker, int out) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "crumble-autoplay-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the string must be writable. The
    // non-zero exit makes the parent count this worker as failed.
    if (!mkdtemp(folder.data())) _exit(1);
    int task = 0;
    for (int level = plan.firstLevel; level <= plan.lastLevel; ++level) {
        for (int run = 0; run < plan.runs; ++run, ++task) {
            // Tasks are dealt out in turn: with 3 jobs and 4 runs per level, worker 1 takes tasks
            // 1, 4 and 7, which are run 1 of the first level and runs 0 and 3 of the second.
            if (task % plan.jobs != worker) continue;
            RunOptions options;
            options.level = level;
            options.seed = plan.seed + static_cast<std::uint64_t>(run);
            options.dataDir = folder;
            options.audit = plan.audit;
            options.capSeconds = plan.capSeconds;
            options.lookAhead = plan.lookAhead;
            WriteAll(out, RunRecord::Of(level, run, AutoRun::Play(options)).Line() + "\n");
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

RunPool::Played RunPool::Play(const Plan& plan, const Progress& progress) {
    const int total = (plan.lastLevel - plan.firstLevel + 1) * plan.runs;
    std::vector<Worker> workers;
    for (int k = 0; k < plan.jobs; ++k) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            Work(plan, k, pipeEnds[1]);
            close(pipeEnds[1]);
            // A full exit, so the leak checker of a sanitizer build runs here too.
            std::exit(0);
        }
        // The child must hold the only write end, or the parent's read would never see the end of
        // the pipe. Closing it before the next fork also keeps later children from inheriting it.
        close(pipeEnds[1]);
        if (pid < 0) {
            close(pipeEnds[0]);
            break;
        }
        workers.push_back({pid, pipeEnds[0], {}});
    }
    Played played;
    std::vector<RunRecord>& records = played.records;
    for (std::size_t open = workers.size(); open > 0;) {
        std::vector<pollfd> watched;
        // The list is built anew each round because a finished worker's descriptor is set to -1.
        for (const Worker& worker : workers)
            if (worker.in >= 0) watched.push_back({worker.in, POLLIN, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) break;
        for (const pollfd& entry : watched) {
            // A hang-up counts as readable too, so that the read below meets the end of the pipe
            // and the worker is closed.
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto worker = std::find_if(workers.begin(), workers.end(),
                                       [&](const Worker& w) { return w.in == entry.fd; });
            char chunk[4096];
            const ssize_t n = read(entry.fd, chunk, sizeof chunk);
            if (n > 0) {
                worker->pending.append(chunk, static_cast<std::size_t>(n));
                TakeLines(*worker, records, total, progress);
                continue;
            }
            close(worker->in);
            worker->in = -1;
            --open;
        }
    }
    // Every child is waited for, so none stays a zombie; death by a signal counts as a failure
    // just like a non-zero exit code.
    for (const Worker& worker : workers) {
        int status = 0;
        if (waitpid(worker.pid, &status, 0) != worker.pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            ++played.failedWorkers;
    }
    // Lines arrive in the order the workers finish them, so the order has to be restored here.
    std::sort(records.begin(), records.end(), [](const RunRecord& a, const RunRecord& b) {
        return a.level != b.level ? a.level < b.level : a.run < b.run;
    });
    return played;
}

}  // namespace crumble
