// autoplay: plays levels headless on the game's own code and rates them.
//
//   autoplay --level N [--seed S] [--write-replay FILE] [--dump-board OUT] [--audit]
//            [--cap-seconds C]
//       one run, its outcome printed, the board at its end dumped to OUT; the
//       replay plays the same game with
//       crumble --dev --headless --level N --seed S --replay FILE
//   autoplay --levels A-B --runs K [--seed S] [--jobs J] [--out DIR] [--audit]
//       K runs of every level (run r on seed S + r) in J worker processes,
//       with a progress line; DIR receives levels.csv and levels.svg, and
//       --doc FILE writes the rating page (docs/levels.md) beside them
//
// --look-ahead K tries the heuristic's best K moves on copies of the game at
// every turn and plays the one that reached most (off by default).
// --verbose keeps the game's warnings and notes, which are left out otherwise.
// The exit code is 0 when no run ended in an error, 1 when one did (each is
// printed with the seed that plays it again), 2 for a bad command line. A run
// left unfinished (no end within its game-time limit, or no move left) is
// counted, not an error.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "autoplay/AutoRun.h"
#include "autoplay/CommandArgs.h"
#include "autoplay/LevelRating.h"
#include "autoplay/RatingDoc.h"
#include "autoplay/RatingReport.h"
#include "autoplay/RunPool.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tools/levelwriter/LevelProgression.h"

using namespace crumble;

namespace {

constexpr int kBadCommandLine = 2;
// Copies of the game at once per run at a turn.
constexpr int kMostLookAhead = 16;

struct Command {
    RunPool::Plan plan;
    bool batch = false;
    std::string replayFile;
    std::string dumpFile;
    bool verbose = false;
    std::string outDir;
    std::string docFile;
    std::string line;  // the command line as given, for the rating page
};

bool Parse(int argc, char** argv, Command& command) {
    long long value = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        const bool hasValue = k + 1 < argc;
        const std::string_view next = hasValue ? argv[k + 1] : "";
        if (arg == "--audit") {
            command.plan.audit = true;
            continue;
        }
        if (arg == "--verbose") {
            command.verbose = true;
            continue;
        }
        if (!hasValue) return false;
        ++k;
        if (arg == "--level" || arg == "--levels") {
            if (!CommandArgs::LevelRange(next, command.plan.firstLevel, command.plan.lastLevel))
                return false;
            command.batch = command.batch || arg == "--levels";
        } else if (arg == "--runs" && CommandArgs::Number(next, value) && value >= 1 &&
                   value <= 100000) {
            command.plan.runs = static_cast<int>(value);
            command.batch = true;
        } else if (arg == "--seed" && CommandArgs::Number(next, value) && value >= 0) {
            command.plan.seed = static_cast<std::uint64_t>(value);
        } else if (arg == "--jobs" && CommandArgs::Number(next, value) && value >= 1 &&
                   value <= 256) {
            command.plan.jobs = static_cast<int>(value);
        } else if (arg == "--cap-seconds" && CommandArgs::Number(next, value) && value >= 1) {
            command.plan.capSeconds = static_cast<int>(value);
        } else if (arg == "--look-ahead" && CommandArgs::Number(next, value) && value >= 0 &&
                   value <= kMostLookAhead) {
            command.plan.lookAhead = static_cast<int>(value);
        } else if (arg == "--doc") {
            command.docFile = next;
        } else if (arg == "--out") {
            command.outDir = next;
        } else if (arg == "--dump-board") {
            command.dumpFile = next;
        } else if (arg == "--write-replay") {
            command.replayFile = next;
        } else {
            return false;
        }
    }
    return true;
}

// The design's word on every level. The opening twelve are the first lessons,
// made to be won: their band reaches 100%.
std::vector<LevelNote> Notes() {
    std::vector<LevelNote> notes;
    for (int level = 1; level < LevelProgression::kFirst; ++level)
        notes.push_back({level, "opening level", 0.70, 1.00, false});
    for (const LevelPlan& plan : LevelProgression::All()) {
        std::string idea;
        for (const LevelPlan::Mechanic mechanic : plan.mechanics)
            idea += (idea.empty() ? "" : " + ") + LevelPlan::Name(mechanic);
        if (plan.introduces) idea += " (new)";
        notes.push_back({plan.number, idea, plan.BandLow(), plan.BandHigh(), plan.hard});
    }
    return notes;
}

void Usage() {
    std::fprintf(stderr,
                 "usage: autoplay --level N [--seed S] [--write-replay FILE] [--dump-board OUT] "
                 "[--audit] "
                 "[--cap-seconds C] [--look-ahead K]\n"
                 "       autoplay --levels A-B --runs K [--seed S] [--jobs J] [--out DIR] "
                 "[--audit] [--cap-seconds C] [--look-ahead K] [--doc FILE]\n"
                 "       --verbose keeps the game's warnings\n");
}

std::string ReplayText(const Replay& replay) {
    std::string text = ReplayText::Header(replay.seed, replay.level, replay.levelFile);
    for (const ReplayEvent& event : replay.events) text += ReplayText::Event(event);
    return text;
}

int PlayOne(const Command& command) {
    std::string folder =
        (std::filesystem::temp_directory_path() / "crumble-autoplay-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "autoplay: no temporary data folder\n");
        return 1;
    }
    RunOptions options;
    options.level = command.plan.firstLevel;
    options.seed = command.plan.seed;
    options.dataDir = folder;
    options.audit = command.plan.audit;
    options.capSeconds = command.plan.capSeconds;
    options.lookAhead = command.plan.lookAhead;
    options.dumpEnd = !command.dumpFile.empty();
    const RunResult result = AutoRun::Play(options);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf(
        "level %d seed %llu: %s, %d moves made, %d moves left, %d s left, score %d, "
        "%d stars, %d frames\n",
        options.level, static_cast<unsigned long long>(options.seed),
        RunResult::Name(result.outcome), result.movesMade, result.movesLeft, result.secondsLeft,
        result.score, result.stars, result.frames);
    if (!command.replayFile.empty()) {
        if (const Status written = AtomicFile::Write(command.replayFile, ReplayText(result.replay));
            !written) {
            std::fprintf(stderr, "autoplay: the replay was not written: %s\n",
                         written.error().c_str());
            return 1;
        }
    }
    if (!command.dumpFile.empty()) {
        if (const Status written = AtomicFile::Write(command.dumpFile, result.endDump); !written) {
            std::fprintf(stderr, "autoplay: the board dump was not written: %s\n",
                         written.error().c_str());
            return 1;
        }
    }
    if (result.outcome == RunResult::Outcome::Unfinished)
        std::printf("unfinished: %s\n", result.error.c_str());
    if (result.outcome != RunResult::Outcome::Error) return 0;
    std::fprintf(stderr, "autoplay: %s\n", result.error.c_str());
    return 1;
}

int PlayMany(const Command& command) {
    const RunPool::Plan& plan = command.plan;
    int errors = 0;
    int unfinished = 0;
    const auto progress = [&](const RunRecord& record, int done, int total) {
        if (record.outcome == RunResult::Outcome::Error) {
            ++errors;
            std::fprintf(stderr, "\nautoplay: level %d seed %llu: %s\n", record.level,
                         static_cast<unsigned long long>(plan.seed + record.run),
                         record.error.c_str());
        }
        if (record.outcome == RunResult::Outcome::Unfinished) ++unfinished;
        std::fprintf(stderr, "\r%d/%d runs, level %d, %d errors", done, total, record.level,
                     errors);
    };
    const RunPool::Played played = RunPool::Play(plan, progress);
    const std::vector<RunRecord>& records = played.records;
    std::fprintf(stderr, "\n");
    if (played.failedWorkers > 0) {
        std::fprintf(stderr, "autoplay: %d worker processes failed (see their reports above)\n",
                     played.failedWorkers);
        errors += played.failedWorkers;
    }
    const int total = (plan.lastLevel - plan.firstLevel + 1) * plan.runs;
    if (static_cast<int>(records.size()) != total) {
        std::fprintf(stderr, "autoplay: %d of %d runs came back (a worker died)\n",
                     static_cast<int>(records.size()), total);
        errors += total - static_cast<int>(records.size());
    }
    const std::vector<LevelRating> ratings = LevelRating::All(records);
    if (!command.outDir.empty()) {
        const std::filesystem::path out = command.outDir;
        std::error_code made;
        std::filesystem::create_directories(out, made);
        std::vector<std::pair<std::filesystem::path, std::string>> files = {
            {out / "levels.csv", RatingReport::Csv(ratings)},
            {out / "levels.svg", RatingReport::Svg(ratings)}};
        if (!command.docFile.empty()) {
            const std::filesystem::path doc = command.docFile;
            const std::filesystem::path plot =
                std::filesystem::relative(out / "levels.svg", doc.parent_path());
            files.push_back(
                {doc, RatingDoc::Markdown(ratings, Notes(), command.line, plot.string())});
        }
        for (const auto& [path, text] : files) {
            if (const Status written = AtomicFile::Write(path, text); !written) {
                std::fprintf(stderr, "autoplay: %s\n", written.error().c_str());
                return 1;
            }
        }
    }
    long long moves = 0;
    for (const RunRecord& record : records) moves += record.movesMade;
    std::printf("%d runs of %d levels, %lld moves played, %d unfinished, %d errors\n",
                static_cast<int>(records.size()), static_cast<int>(ratings.size()), moves,
                unfinished, errors);
    return errors > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    if (!Parse(argc, argv, command)) {
        Usage();
        return kBadCommandLine;
    }
    for (int k = 0; k < argc; ++k) command.line += (k ? " " : "") + std::string(argv[k]);
    if (!command.docFile.empty() && command.outDir.empty()) {
        std::fprintf(stderr, "autoplay: --doc goes with --out DIR, where the plot is written\n");
        return kBadCommandLine;
    }
    if (command.batch && !command.replayFile.empty()) {
        std::fprintf(stderr, "autoplay: --write-replay goes with one run (--level N --seed S)\n");
        return kBadCommandLine;
    }
    // Every run starts the game's services afresh; their notes on that are
    // noise here, and the game's errors still show.
    if (!command.verbose) Log::SetMinimumLevel(Log::Level::Error);
    return command.batch ? PlayMany(command) : PlayOne(command);
}
