/*
 * Forks one child per trial, gathers what the children write to their pipes, then reaps them in
 * trial order. One deadline, set once all are started, covers both reading and reaping. Reading
 * has to come first: a child blocked on a full pipe could not exit. A Child whose start failed
 * keeps its place in the list, so result k still belongs to trial k.
 */
#include "autoplay/ForkTrials.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace crumble {
namespace {

using Clock = std::chrono::steady_clock;

struct Child {
    pid_t pid = -1;
    int in = -1;  // the read end of its pipe; -1 once it is closed
    std::string text;
};

// Loops because write may take only part of the text. A failed write ends the whole process, so
// this may run only in a child.
void SendAll(int out, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(out, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(1);
        sent += static_cast<std::size_t>(n);
    }
}

// The child's whole life: the trial, its line, and out without running
// anything of the caller's on the way.
[[noreturn]] void RunChild(const ForkTrials::Trial& trial, int k, int out) {
    try {
        const std::optional<std::string> line = trial(k);
        if (!line) _exit(1);
        SendAll(out, *line + "\n");
    } catch (...) {
        // An exception must not leave this function, or the child would go on running its copy of
        // the caller's code.
        _exit(1);
    }
    _exit(0);
}

Child Start(const ForkTrials::Trial& trial, int k) {
    int ends[2];
    // The default Child has pid and pipe at -1: Collect does not watch it, Reap returns false, and
    // its result comes back empty.
    if (pipe(ends) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        RunChild(trial, k, ends[1]);
    }
    // The parent's copy of the write end must go, or read would never report the end of the text.
    // Closing it before the next fork also keeps later children from inheriting it.
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return {};
    }
    return {pid, ends[0], {}};
}

void Close(Child& child) {
    if (child.in < 0) return;
    close(child.in);
    child.in = -1;
}

// Reads what the children send until every pipe is closed or the limit is
// reached.
void Collect(std::vector<Child>& children, Clock::time_point deadline) {
    for (;;) {
        std::vector<pollfd> watched;
        for (const Child& child : children)
            if (child.in >= 0) watched.push_back({child.in, POLLIN, 0});
        if (watched.empty()) return;
        // Worked out anew each round, so neither interruptions nor a steady flow of output can
        // stretch the limit.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        const int ready = poll(watched.data(), watched.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        for (const pollfd& entry : watched) {
            // A hang-up is not yet the end: bytes may still wait in the pipe, so it is read until
            // read returns 0 and only then closed.
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            auto child = std::find_if(children.begin(), children.end(),
                                      [&](const Child& c) { return c.in == entry.fd; });
            char chunk[512];
            const ssize_t n = read(entry.fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0)
                child->text.append(chunk, static_cast<std::size_t>(n));
            else
                Close(*child);
        }
    }
}

// Reaps a child, killing it when it is still running at the limit; true
// when it ended by itself with success.
bool Reap(Child& child, Clock::time_point deadline) {
    if (child.pid < 0) return false;
    const bool cut = child.in >= 0;  // its pipe was still open at the limit
    Close(child);
    int status = 0;
    pid_t reaped = 0;
    // A closed pipe comes shortly before the exit itself, so the child is asked after every
    // millisecond until the deadline. A cut child skips this and goes straight to the kill.
    while (!cut && (reaped = waitpid(child.pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        usleep(1000);
    if (reaped == child.pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    kill(child.pid, SIGKILL);
    // Waits without a limit, since SIGKILL cannot be ignored; without this wait a zombie would
    // remain.
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

}  // namespace

std::vector<std::optional<std::string>> ForkTrials::Run(int count, const Trial& trial,
                                                        std::chrono::milliseconds limit) {
    std::vector<Child> children;
    children.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) children.push_back(Start(trial, k));
    const Clock::time_point deadline = Clock::now() + limit;
    Collect(children, deadline);
    std::vector<std::optional<std::string>> lines;
    for (Child& child : children) {
        const bool ended = Reap(child, deadline);
        const std::size_t end = child.text.find('\n');
        // The only newline must be the last character: "ab\n" gives "ab", while "ab" and "a\nb\n"
        // give nothing.
        if (ended && end != std::string::npos && end + 1 == child.text.size())
            lines.emplace_back(child.text.substr(0, end));
        else
            lines.emplace_back(std::nullopt);
    }
    return lines;
}

}  // namespace crumble
