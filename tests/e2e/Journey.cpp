/*
 * Drives the running app as a player would, by injecting pointer events and advancing frames until
 * a condition holds. RunUntil is the base: Press waits with it for a steady button and then for
 * the effect, Move waits for the board to accept a swap, and WinLevel repeats settling, picking
 * and moving until the level is decided. All frames pass through Frame, whose running count gives
 * WinLevel its deadline. A step that fails returns at once with its name and reason, so callers
 * should check each result before going on.
 */
#include "e2e/Journey.h"

#include <optional>
#include <vector>

#include "autoplay/MoveGesture.h"
#include "board/Board.h"
#include "board/BoardRest.h"
#include "game/ReplayRunner.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/ScreenPoint.h"

namespace crumble::test {
namespace {

// A button stands still when its centre stays put this many frames running.
constexpr int kStillFrames = 10;
// A swap is counted when its 0.2-s slide ends; a refused one has slid back by then.
constexpr int kTakeFrames = 40;
// Longer than any cascade and its effects: a board that takes longer is stuck.
constexpr int kRestFrames = 60 * App::kFramesPerSecond;

// Bonus time is not counted, so a level is reported won only once its state is GameWin.
bool Decided(const Board& board) {
    return board.state == GameState::GameWin || board.state == GameState::GameFailed;
}

// At rest, and a press now would not read as the second tap of the last one.
bool Settled(Board& board) {
    return BoardRest::AtRest(board) && Time::time() - board.clickTime >= board.clickInterval;
}

// Accepts null, which a FindButton gives while its panel or scene is not there yet.
bool Pressable(const Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

Vector2 CentreOf(Button& button) {
    // The cast is to a reference, so a button without a RectTransform throws std::bad_cast.
    return ScreenCentre(dynamic_cast<RectTransform&>(button.transform()));
}

}  // namespace

void Journey::Frame() {
    app_.Frame();
    ++frames_;
}

::testing::AssertionResult Journey::Stopped(std::string_view step, const std::string& why) {
    return ::testing::AssertionFailure() << "stopped at step '" << step << "': " << why;
}

::testing::AssertionResult Journey::RunUntil(std::string_view step, const Holds& holds, int limit) {
    // The condition is tested before each frame and once more after the last. One that already
    // holds costs no frame, and one that comes true in the final frame still counts.
    for (int frame = 0; frame < limit; ++frame) {
        if (holds()) return ::testing::AssertionSuccess();
        Frame();
    }
    if (holds()) return ::testing::AssertionSuccess();
    return Stopped(step, "not within " + std::to_string(limit) + " frames");
}

::testing::AssertionResult Journey::Press(std::string_view step, const FindButton& find,
                                          const Holds& done, int limit) {
    std::optional<Vector2> last;
    int still = 0;
    const auto ready = [&] {
        Button* button = find();
        if (!Pressable(button)) {
            still = 0;
            return false;
        }
        const Vector2 centre = CentreOf(*button);
        // Counts frames in a row in which the centre moved less than half a pixel. The first
        // sighting has nothing to compare with and gives 0, so a press comes ten frames after it
        // at the earliest.
        still = last && Vector2::Distance(*last, centre) < 0.5f ? still + 1 : 0;
        last = centre;
        return still >= kStillFrames;
    };
    if (auto shown = RunUntil(step, ready, limit); !shown) return shown << " (no button to press)";
    // `last` is set whenever `ready` has returned true. Down and up use the same point and a frame
    // each, and the button is not looked up again, since it may vanish once pressed.
    Input::InjectPointerDown(*last);
    Frame();
    Input::InjectPointerUp(*last);
    Frame();
    // The limit starts afresh here, so a whole press may take twice `limit` and two frames.
    return RunUntil(step, done, limit);
}

::testing::AssertionResult Journey::Move(std::string_view step, const Ref<Board>& board,
                                         const AutoMove& move) {
    // Read before the gesture, because the move may be spent while its frames are still running.
    const int movesBefore = board->moveLeft;
    const std::vector<MoveGesture::Step> gesture = MoveGesture::For(*board, move);
    std::size_t next = 0;
    for (int frame = 0; frame < MoveGesture::Length(gesture); ++frame) {
        // Steps sharing a frame go in together. The steps must be in order of frame: one that came
        // late would never match and would hold back all after it.
        for (; next < gesture.size() && gesture[next].frame == frame; ++next) {
            const Vector3 point = Camera::main()->WorldToScreenPoint(gesture[next].world);
            ReplayRunner::Inject(gesture[next].type, {point.x, point.y});
        }
        Frame();
    }
    const auto taken = [&] {
        // The null test has to come first, as the board may be destroyed while frames run.
        return !board || board->moveLeft < movesBefore || board->state != GameState::WaitUserSwap;
    };
    if (auto took = RunUntil(step, taken, kTakeFrames); !took)
        return took << " (the game did not take " << move.Describe() << ")";
    if (!board) return Stopped(step, "the board is gone");
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Journey::WinLevel(const Ref<Board>& board, std::uint64_t seed,
                                             int limit) {
    MovePicker picker(seed);
    // The deadline is absolute, since `frames_` already holds earlier steps. It is checked only
    // between turns, so the last turn may run past it.
    const int end = frames_ + limit;
    for (int turn = 1; frames_ < end; ++turn) {
        const std::string step = "turn " + std::to_string(turn);
        const auto restful = [&] { return !board || Decided(*board) || Settled(*board); };
        if (auto rest = RunUntil(step, restful, kRestFrames); !rest)
            return rest << " (the board never settled: "
                        << (board ? BoardRest::Holder(*board) : "gone") << ")";
        if (!board) return Stopped(step, "the board is gone");
        if (board->state == GameState::GameWin) return ::testing::AssertionSuccess();
        if (board->state == GameState::GameFailed) return Stopped(step, "the level was lost");
        const std::vector<AutoMove> moves = AutoMoves::Legal(*board);
        // With no move on the board the rules reshuffle it.
        if (moves.empty()) {
            // A settled board makes the wait above return without a frame, so without this one the
            // loop would never advance toward its deadline.
            Frame();
            continue;
        }
        const std::optional<AutoMove> move = picker.Pick(*board, moves);
        if (!move) return Stopped(step, "the autoplayer picked no move");
        if (auto made = Move(step, board, *move); !made) return made;
    }
    return Stopped("win the level", "not won within " + std::to_string(limit) + " frames");
}

}  // namespace crumble::test
