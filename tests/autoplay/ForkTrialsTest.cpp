#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "autoplay/ForkTrials.h"
#include "support/CaseName.h"

namespace crumble {
namespace {

using namespace std::chrono_literals;

// Long enough for a trial that answers at once on a loaded machine; the
// hanging trial is the only one that meets it.
constexpr auto kLimit = 2s;

// One way a trial can end, and whether its line comes back.
struct EndCase {
    const char* what;
    std::optional<std::string> (*trial)();
    bool answers;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.what;
}

std::optional<std::string> Answers() {
    return "reach 1 2 3 4 5";
}
std::optional<std::string> Crashes() {
    std::abort();
}
std::optional<std::string> HasNoAnswer() {
    return std::nullopt;
}
std::optional<std::string> Throws() {
    throw std::runtime_error("no board");
}
std::optional<std::string> ExitsWithFailure() {
    _exit(3);
}
std::optional<std::string> ExitsBeforeItsLine() {
    _exit(0);
}
std::optional<std::string> Hangs() {
    for (;;) pause();
}

class ForkTrialsEndTest : public ::testing::TestWithParam<EndCase> {};

// The trial under test runs between two that answer: a bad one costs its own
// answer only, the others still come back in their places, and no child is
// left behind, not even a zombie.
TEST_P(ForkTrialsEndTest, ABadTrialComesBackEmptyAndTheOthersStillAnswer) {
    const EndCase& c = GetParam();
    const auto trial = [&](int k) -> std::optional<std::string> {
        if (k == 1) return c.trial();
        return "trial " + std::to_string(k);
    };
    const std::vector<std::optional<std::string>> lines = ForkTrials::Run(3, trial, kLimit);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "trial 0");
    EXPECT_EQ(lines[2], "trial 2");
    EXPECT_EQ(lines[1].has_value(), c.answers);
    if (c.answers) {
        EXPECT_EQ(lines[1], c.trial());
    }
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ForkTrialsEndTest,
    ::testing::Values(EndCase{"answers", Answers, true}, EndCase{"crashes", Crashes, false},
                      EndCase{"has no answer", HasNoAnswer, false},
                      EndCase{"throws", Throws, false},
                      EndCase{"exits with a failure", ExitsWithFailure, false},
                      EndCase{"exits before its line", ExitsBeforeItsLine, false},
                      EndCase{"hangs", Hangs, false}),
    test::CaseName());

// Each trial plays on its own copy: what one changes, neither the caller nor
// the next trial sees.
TEST(ForkTrialsTest, ATrialChangesOnlyItsOwnCopy) {
    std::vector<int> game = {1, 2, 3};
    const auto trial = [&](int k) -> std::optional<std::string> {
        game.push_back(10 + k);
        std::string seen;
        for (const int value : game) seen += std::to_string(value) + " ";
        return seen;
    };
    const std::vector<std::optional<std::string>> lines = ForkTrials::Run(2, trial, kLimit);
    EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{"1 2 3 10 ", "1 2 3 11 "}));
    EXPECT_EQ(game, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace crumble
