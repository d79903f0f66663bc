// Two short scans outside the resolve pass: one right after a swap with a
// special piece, which clears the lines the swap formed while the special
// piece fires, and one a while after every landing, which clears what no
// resolve pass took.
#include "board/Board.h"
#include "board/LiveCount.h"
#include "services/Yielders.h"

namespace crumble {
namespace {

constexpr float kAfterDropDelay = 2.5f;
// A landing younger than this, in real seconds, is too fresh to make a
// colour piece.
constexpr double kDetectTimeDelta = 0.1;

}  // namespace

void Board::FindMatchesAfterSwitch() {
    StartRoutine(DestroyMatchesAfterSwitch());
}

Routine Board::DestroyMatchesAfterSwitch() {
    const LiveCount alive(rescans);
    MatchGroups groups;
    ScanGroups(groups);
    // These groups send no charge points; they still count for the score.
    DestroyGroups(groups, false);
    co_await WaitNextFrame{};
}

void Board::FindMatchesAfterDrop() {
    StartRoutine(DestroyMatchesAfterDrop());
}

Routine Board::DestroyMatchesAfterDrop() {
    const LiveCount alive(rescans);
    co_await Yielders::Get(kAfterDropDelay);
    MatchGroups groups;
    ScanGroups(groups, kDetectTimeDelta);
    DestroyGroups(groups, true);
    if (groups.Any()) FindMatches();
    co_await WaitNextFrame{};
}

}  // namespace crumble
