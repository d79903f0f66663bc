/*
 * Plays recorded pointer events back into the game, frame by frame. Load reads the file and holds
 * it against the seed and level of the command line. Run steps the app until the board exists,
 * then alternates Feed with one app frame until the events are used up and the board rests, and
 * Finish turns the outcome into files and an exit code. Watch uses the same Feed, but as a hook
 * before the frames of the app's own loop. Both callers keep a cursor into the events, which Feed
 * moves forward, so the events must be in frame order.
 */
#include "game/ReplayRunner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "board/Board.h"
#include "board/BoardDump.h"
#include "board/BoardRest.h"
#include "game/PlayScene.h"
#include "level/LevelLoader.h"
#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/storage/AtomicFile.h"

namespace crumble {
namespace {

// Frames the start may take to open the play scene (it is asked for in the first).
constexpr int kFramesToOpenLevel = 10;

// Two spellings of one path, such as "a.txt" and "./a.txt", count as the same level, because
// equivalent compares the files behind them. With the error code passed in, a missing file gives
// false and does not throw.
bool SameLevelFile(const std::string& recorded, const std::string& asked) {
    if (recorded == asked) return true;
    std::error_code error;
    return std::filesystem::equivalent(recorded, asked, error) && !error;
}

Status MatchesCommandLine(const Replay& replay, const Settings& settings) {
    const std::string at = settings.replay + " line " + std::to_string(replay.headerLine) + ": ";
    if (replay.seed != settings.seed) {
        return Status::Failure(at + "recorded with seed " + std::to_string(replay.seed) +
                               "; replay it with --seed " + std::to_string(replay.seed));
    }
    // A recording without a level file matches by number, and only when the command line names no
    // file either. With a level file the numbers are not compared.
    const bool sameLevel = replay.levelFile.empty()
                               ? settings.levelFile.empty() && replay.level == settings.level
                               : SameLevelFile(replay.levelFile, settings.levelFile);
    if (!sameLevel) {
        const std::string level =
            replay.levelFile.empty() ? std::to_string(replay.level) : Log::Quote(replay.levelFile);
        return Status::Failure(at + "recorded on level " + level + "; replay it with --level " +
                               level);
    }
    return {};
}

}  // namespace

bool ReplayRunner::Wanted(const Settings& settings) {
    return !settings.replay.empty() || !settings.dumpBoard.empty();
}

Status ReplayRunner::CheckOptions(const Settings& settings) {
    const bool level = settings.level > 0 || !settings.levelFile.empty();
    if (Wanted(settings)) {
        if (!settings.record.empty()) {
            return Status::Failure("--record cannot go with --replay or --dump-board");
        }
        // A replay alone may run in the window, through Watch. The dump is written by Finish,
        // which only Run reaches.
        if (!settings.headless && !settings.dumpBoard.empty())
            return Status::Failure("--dump-board needs --headless");
        if (!settings.dev || !level) {
            return Status::Failure("--replay and --dump-board need --dev and --level");
        }
    }
    if (!settings.record.empty()) {
        if (settings.headless)
            return Status::Failure("--record records a player in the window, not --headless");
        if (!settings.dev || !level) return Status::Failure("--record needs --dev and --level");
    }
    return {};
}

Result<Replay> ReplayRunner::Load(const Settings& settings) {
    // The empty replay takes the seed and level asked for, so Run needs no special case: without
    // events its last frame is 0, and the wait for rest begins in the first frame.
    if (settings.replay.empty()) {
        Replay none;
        none.seed = settings.seed;
        none.level = settings.level;
        none.levelFile = settings.levelFile;
        return none;
    }
    std::ifstream in(settings.replay, std::ios::binary);
    std::ostringstream text;
    // An empty file puts only the output stream into a failed state, as no character was inserted.
    // The input stays good, so the reader gets an empty text and decides on it.
    if (in) text << in.rdbuf();
    if (!in || in.bad())
        return Result<Replay>::Failure("cannot read the replay " + settings.replay);
    Result<Replay> replay = ReplayReader::Read(text.str(), settings.replay);
    if (!replay) return replay;
    if (const Status matches = MatchesCommandLine(*replay, settings); !matches) {
        return Result<Replay>::Failure(matches.error());
    }
    return replay;
}

ReplayReader::BoardExtent ReplayRunner::LevelBoard() {
    const LevelLoader* level = LevelLoader::Instance();
    // Without a loaded level the extent is 0 by 0. The cell size comes from a temporary Board, so
    // it is the default one and not a value set on a live board.
    return {level ? level->row : 0, level ? level->column : 0, Board().nodeSize};
}

ReplayRunner::ReplayRunner(App& app, Replay replay) : app_(app), replay_(std::move(replay)) {}

Status ReplayRunner::CheckOnBoard(const Replay& replay, const Settings& settings) {
    return ReplayReader::CheckOnBoard(replay, LevelBoard(), settings.replay);
}

int ReplayRunner::Run() {
    if (!ReachLevel()) {
        std::fprintf(stderr, "crumble: the play scene did not open\n");
        return 1;
    }
    const Ref<Board> board = GameObject::FindObjectOfType<Board>();
    const int lastFrame = replay_.events.empty() ? 0 : replay_.events.back().frame;
    std::size_t next = 0;
    for (int frame = 0;; ++frame) {
        // Events go in before the frame that is to read them; fed after it, each would act one
        // frame late.
        if (const Status fed = Feed(frame, next); !fed) {
            std::fprintf(stderr, "crumble: %s\n", fed.error().c_str());
            return 1;
        }
        app_.Frame();
        // The frame just run may have destroyed the board, so the reference is tested again before
        // it is used.
        if (!board) {
            std::fprintf(stderr, "crumble: the board is gone at frame %d\n", frame);
            return 1;
        }
        if (frame < lastFrame) continue;
        if (BoardRest::AtRest(*board)) return Finish(*board, true);
        // With the last event in frame 200 the run gives up at frame 3800, when 3600 frames have
        // passed. Rest is tested first, so a board that settles in that very frame still counts as
        // settled. A request to quit is looked at only from the last event's frame on.
        if (frame - lastFrame >= kRestLimitFrames || app_.quitRequested()) {
            return Finish(*board, false);
        }
    }
}

int ReplayRunner::Watch() {
    std::size_t next = 0;
    int frame = -1;  // the level's own frame count, from its first frame
    app_.SetBeforeFrame([this, &next, &frame] {
        // Nothing is counted until the scene and its board are both there, so frame 0 means the
        // same frame as it does in Run after ReachLevel.
        if (frame < 0) {
            if (app_.scenes().activeSceneName() != PlayScene::kName ||
                !GameObject::FindObjectOfType<Board>())
                return;
            frame = 0;
        }
        if (const Status fed = Feed(frame++, next); !fed) Log::Error("replay: ", fed.error());
    });
    const int code = app_.Run();
    // The hook holds references to the two locals above, so it has to be taken off before they go
    // out of scope.
    app_.SetBeforeFrame(nullptr);
    return code;
}

// The frames of the start, up to the level's first frame (the next one).
bool ReplayRunner::ReachLevel() {
    for (int frame = 0; frame < kFramesToOpenLevel; ++frame) {
        // Tested before stepping: once the level is there no further frame runs, and the next one
        // is left to be Run's frame 0.
        if (app_.scenes().activeSceneName() == PlayScene::kName &&
            GameObject::FindObjectOfType<Board>()) {
            return true;
        }
        app_.Frame();
    }
    return false;
}

// The events of this frame, at the screen points of their world positions.
Status ReplayRunner::Feed(int frame, std::size_t& next) {
    // Comparing for equality is enough because the events are sorted and the callers count up by
    // one from 0. Events at frames 0, 4 and 4 send one in frame 0, none in 1 to 3 and two in frame
    // 4.
    for (; next < replay_.events.size() && replay_.events[next].frame == frame; ++next) {
        const ReplayEvent& event = replay_.events[next];
        const Camera* camera = Camera::main();
        if (!camera) return Status::Failure("the play scene has no camera to replay through");
        // The reverse of the conversion in ReplayRecorder::Update, made with the main camera as it
        // is when the event is fed.
        const Vector3 point = camera->WorldToScreenPoint({event.world.x, event.world.y, 0});
        Inject(event.type, {point.x, point.y});
    }
    return {};
}

void ReplayRunner::Inject(ReplayEvent::Type type, Vector2 screen) {
    switch (type) {
        case ReplayEvent::Type::Down:
            Input::InjectPointerDown(screen);
            break;
        case ReplayEvent::Type::Move:
            Input::InjectPointerMove(screen);
            break;
        case ReplayEvent::Type::Up:
            Input::InjectPointerUp(screen);
            break;
    }
}

// The dump and the capture are written for an unsettled board too, so its state can be studied. A
// failed write returns 1 at once, even if the board never came to rest.
int ReplayRunner::Finish(Board& board, bool atRest) {
    const Settings& settings = app_.settings();
    const std::string holder = BoardRest::Holder(board);
    if (!settings.dumpBoard.empty()) {
        if (const Status written = AtomicFile::Write(settings.dumpBoard, BoardDump::Write(board));
            !written) {
            std::fprintf(stderr, "crumble: the board dump was not written: %s\n",
                         written.error().c_str());
            return 1;
        }
    }
    if (!settings.capture.empty()) {
        if (const Status saved = app_.SaveCapture(settings.capture); !saved) {
            std::fprintf(stderr, "crumble: capture not written: %s\n", saved.error().c_str());
            return 1;
        }
    }
    if (!atRest) {
        std::fprintf(stderr,
                     "crumble: the board did not come to rest in 60 s of game time after the "
                     "last event: %s\ncrumble: %s\n",
                     holder.c_str(), board.StuckBoardMessage().c_str());
        return kNeverAtRest;
    }
    return 0;
}

}  // namespace crumble
