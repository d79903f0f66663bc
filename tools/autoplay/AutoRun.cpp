#include "autoplay/AutoRun.h"

#include <optional>

#include "autoplay/AutoMove.h"
#include "autoplay/BoardAudit.h"
#include "autoplay/LookAhead.h"
#include "autoplay/MoveGesture.h"
#include "autoplay/MovePicker.h"
#include "board/Board.h"
#include "board/BoardDump.h"
#include "board/BoardRest.h"
#include "game/PlayScene.h"
#include "game/ReplayRunner.h"
#include "game/ReplaySession.h"
#include "level/LevelLoader.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Clock.h"

namespace crumble {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesToOpenLevel = 10;             // as the replay run allows
constexpr int kRestLimit = 60 * kFramesPerSecond;  // a board that takes longer is stuck
// After the last move, or with no move to make, the level rules get this long
// to end the level or reshuffle the board before the run decides itself.
constexpr int kRulesGrace = 10 * kFramesPerSecond;
constexpr int kSecondsPerMove = 20;
// Frames a move has to be counted: a swap is counted when its 0.2-s slide
// ends, a useless one has slid back by then.
constexpr int kDecideFrames = 40;
constexpr int kSpareSeconds = 120;

// One run: the session, the board and the events fed so far.
class Player {
public:
    explicit Player(const RunOptions& options)
        : options_(options),
          picker_(options.seed),
          lookAhead_(options.lookAhead, picker_,
                     [this](const AutoMove& move) { return Try(move); }) {}
    RunResult Run();

private:
    bool Open();
    void Step();
    void NoteWhatIsLeft();
    void Feed(ReplayEvent::Type type, Vector3 world);
    bool Settle();
    bool Ended();
    void Decide();
    bool Perform(const AutoMove& move);
    bool Try(const AutoMove& move);
    std::vector<AutoMove> MovesOrGrace();
    bool OverCap() const { return frame_ > capFrames_; }
    void Fail(std::string error);
    void Stop(std::string why);
    void Finish(RunResult::Outcome outcome);

    RunOptions options_;
    MovePicker picker_;
    LookAhead lookAhead_;
    std::optional<ReplaySession> session_;
    Ref<Board> board_;
    RunResult result_;
    int frame_ = 0;
    int capFrames_ = 0;
    // Moves and seconds left as play stood before a won level's bonus phase
    // turned them into coins.
    int movesLeft_ = 0;
    int secondsLeft_ = 0;
    bool done_ = false;
    // This process is a copy trying a move for the look-ahead: a won level
    // needs no bonus played.
    bool trying_ = false;
};

Settings RunSettings(const RunOptions& options) {
    Settings settings = App::HeadlessSettings();
    settings.dev = true;
    settings.level = options.level;
    settings.seed = options.seed;
    settings.dataDir = options.dataDir;
    return settings;
}

RunResult Player::Run() {
    result_.replay.seed = options_.seed;
    result_.replay.level = options_.level;
    if (!Open()) return result_;
    const LevelLoader& level = *LevelLoader::Instance();
    result_.timed = level.timeMode;
    const int capSeconds = options_.capSeconds > 0 ? options_.capSeconds
                           : level.timeMode        ? level.timeTotal + kSpareSeconds
                                                   : level.moves * kSecondsPerMove + kSpareSeconds;
    capFrames_ = capSeconds * kFramesPerSecond;
    while (!done_) {
        if (!Settle() || Ended()) break;
        const std::vector<AutoMove> moves = MovesOrGrace();
        if (done_) break;
        const std::optional<AutoMove> move = lookAhead_.Choose(*board_, moves);
        if (!move || !Perform(*move)) break;
    }
    return result_;
}

// The frames of the start, up to the level's first frame, as the replay run
// counts them.
bool Player::Open() {
    session_.emplace(RunSettings(options_));
    if (const Status opened = session_->Open(); !opened) {
        Fail("the level did not open: " + opened.error());
        return false;
    }
    App& app = session_->app();
    for (int frame = 0; frame < kFramesToOpenLevel; ++frame) {
        if (app.scenes().activeSceneName() == PlayScene::kName) {
            board_ = GameObject::FindObjectOfType<Board>();
            if (board_) return true;
        }
        app.Frame();
    }
    Fail("the play scene did not open");
    return false;
}

void Player::Step() {
    session_->app().Frame();
    ++frame_;
    result_.frames = frame_;
    NoteWhatIsLeft();
}

void Player::NoteWhatIsLeft() {
    if (!board_) return;
    if (board_->state == GameState::BonusTime || board_->state == GameState::GameWin) return;
    movesLeft_ = board_->moveLeft;
    secondsLeft_ = board_->timeMode ? board_->timeLeft : 0;
}

// A pointer event in this frame, at the screen point of a world position, and
// in the replay.
void Player::Feed(ReplayEvent::Type type, Vector3 world) {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 point = camera->WorldToScreenPoint(world);
    ReplayRunner::Inject(type, {point.x, point.y});
    result_.replay.events.push_back({frame_, type, {world.x, world.y}, 0});
}

bool Decided(const Board& board) {
    return board.state == GameState::GameWin || board.state == GameState::GameFailed;
}

// Runs the game until the board is at rest, no lesson is about to open and a
// new press would not read as the second tap of the last one; false (the run ended) when it never
// comes. The run's game-time limit is looked at between turns, so a run always ends on a settled
// board.
bool Player::Settle() {
    for (int waited = 0;; ++waited) {
        if (!board_) {
            Fail("the board is gone");
            return false;
        }
        Board& board = *board_;
        // A decided level is over: a lost one keeps its falling pieces where
        // they are, a won one runs its bonus and its passes to the end.
        if (Decided(board) || (trying_ && board.state == GameState::BonusTime)) {
            ++result_.turns;
            return true;
        }
        // A player waits for a lesson that is about to open: a move made
        // before it would leave the lesson pointing at cells that changed.
        if (BoardRest::AtRest(board) && Time::time() - board.clickTime >= board.clickInterval &&
            !board.IsInvoking("StartNewbieHelp"))
            break;
        if (waited >= kRestLimit) {
            Fail("the board did not come to rest in 60 s: " + BoardRest::Holder(board) + "; " +
                 board.StuckBoardMessage());
            return false;
        }
        Step();
    }
    ++result_.turns;
    if (!options_.audit) return true;
    const std::vector<std::string> findings = BoardAudit::Check(*board_);
    if (findings.empty()) return true;
    std::string error = "after turn " + std::to_string(result_.turns) + ":";
    for (const std::string& finding : findings) error += " " + finding + ";";
    Fail(error);
    return false;
}

// The level's end: a final state of the board, or the moves or the time run
// out with the rules given their time to say so.
bool Player::Ended() {
    Board& board = *board_;
    if (board.state == GameState::GameWin) {
        Finish(RunResult::Outcome::Win);
        return true;
    }
    if (board.state == GameState::GameFailed) {
        Finish(RunResult::Outcome::Loss);
        return true;
    }
    if (OverCap()) {
        Stop("the game time ran over the run's limit");
        return true;
    }
    const bool spent = board.timeMode ? board.timeLeft <= 0 : board.moveLeft < 1;
    if (!spent) return false;
    Decide();
    return true;
}

void Player::Decide() {
    for (int waited = 0; waited < kRulesGrace && board_; ++waited) {
        if (board_->state == GameState::GameWin || board_->state == GameState::GameFailed) break;
        Step();
    }
    if (!board_) return Fail("the board is gone");
    if (board_->state == GameState::GameWin) return Finish(RunResult::Outcome::Win);
    if (board_->state == GameState::GameFailed) return Finish(RunResult::Outcome::Loss);
    Finish(board_->IsLevelComplete() ? RunResult::Outcome::Win : RunResult::Outcome::Loss);
}

// The legal moves; with none, the rules get their time to reshuffle.
std::vector<AutoMove> Player::MovesOrGrace() {
    for (int waited = 0; waited < kRulesGrace; ++waited) {
        if (!board_) break;
        std::vector<AutoMove> moves = AutoMoves::Legal(*board_);
        if (!moves.empty()) return moves;
        Step();
        if (!Settle()) return {};
        if (Ended()) return {};
    }
    Stop("no legal move on the board, and the rules did not reshuffle it");
    return {};
}

// Makes the move and checks that the game took it: one move spent, or the
// level ended by it.
bool Player::Perform(const AutoMove& move) {
    const int before = board_->moveLeft;
    const std::vector<MoveGesture::Step> steps = MoveGesture::For(*board_, move);
    std::size_t next = 0;
    for (int frame = 0; frame < MoveGesture::Length(steps) && board_; ++frame) {
        for (; next < steps.size() && steps[next].frame == frame; ++next)
            Feed(steps[next].type, steps[next].world);
        Step();
    }
    const auto taken = [&] {
        return board_->moveLeft < before || board_->state != GameState::WaitUserSwap;
    };
    for (int waited = 0; waited < kDecideFrames && board_ && !taken(); ++waited) Step();
    if (!board_) {
        Fail("the board is gone");
        return false;
    }
    if (!taken()) {
        Fail("the game did not take the move " + move.Describe());
        return false;
    }
    ++result_.movesMade;
    return true;
}

// The look-ahead's move, in its copy of the run.
bool Player::Try(const AutoMove& move) {
    trying_ = true;
    return Perform(move) && Settle();
}

void Player::Fail(std::string error) {
    if (done_) return;
    result_.error = std::move(error);
    Finish(RunResult::Outcome::Error);
}

// The run ends unfinished, for the reason given.
void Player::Stop(std::string why) {
    if (done_) return;
    result_.error = std::move(why);
    Finish(RunResult::Outcome::Unfinished);
}

void Player::Finish(RunResult::Outcome outcome) {
    if (done_) return;
    done_ = true;
    result_.outcome = outcome;
    if (!board_) return;
    result_.score = board_->score;
    result_.stars = board_->star;
    NoteWhatIsLeft();
    result_.movesLeft = movesLeft_;
    result_.secondsLeft = secondsLeft_;
    if (options_.dumpEnd) result_.endDump = BoardDump::Write(*board_);
}

}  // namespace

const char* RunResult::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Win:
            return "win";
        case Outcome::Loss:
            return "loss";
        case Outcome::Unfinished:
            return "unfinished";
        case Outcome::Error:
            return "error";
    }
    return "error";
}

RunResult AutoRun::Play(const RunOptions& options) {
    return Player(options).Run();
}

}  // namespace crumble
