// calibrate: measures the moves (on a timed level, the seconds) every
// generated level should allow.
//
//   calibrate --table FILE [--levels LIST] [--runs K] [--seed S] [--jobs J] [--report CSV]
//
// LIST: levels and ranges parted by commas ("48,64,90-92"); all generated
// levels when not given.
//
// Each generated level in the range is written with far more moves (or
// seconds) than any run needs into a scratch copy of the resources, and the
// autoplayer plays it K times (run r on seed S + r: keep these seeds apart
// from the rating's). Every won run tells what it had spent when its
// targets were met; the level's allowance is the one under which the meant
// share of its runs would have won. FILE (normally
// tools/levelwriter/measured_moves.txt) keeps its other levels' entries and
// gets the measured ones; a level no run won is a fault of its own, left to
// the formula and named on the output. A level won too often even in the
// fewest moves gets bigger targets and is played again, up to a few times;
// the table keeps the targets it was measured with. --report writes every
// level's figures as CSV. Then levelwriter writes the levels from the table.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "autoplay/CommandArgs.h"
#include "autoplay/RunPool.h"
#include "platform/assets/FileBytes.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "tools/levelwriter/Calibration.h"
#include "tools/levelwriter/LevelFiles.h"
#include "tools/levelwriter/LevelGenerator.h"
#include "tools/levelwriter/MeasuredMoves.h"

using namespace crumble;
namespace fs = std::filesystem;

namespace {

constexpr int kBadCommandLine = 2;

// The rounds a level's targets may grow in before its moves are taken as
// measured.
constexpr int kGrowRounds = 4;

struct Command {
    RunPool::Plan plan;
    std::set<int> levels;
    bool someLevels = false;  // --levels named them
    std::string table;
    std::string report;
    std::string line;
};

// A whole number from 0 to a million.
bool Number(std::string_view text, int& value) {
    long long read = 0;
    if (!CommandArgs::Number(text, read) || read < 0 || read > 1000000) return false;
    value = static_cast<int>(read);
    return true;
}

// "A" or "A-B", a generated level or a range of them.
bool Range(std::string_view text, std::set<int>& levels) {
    int first = 0;
    int last = 0;
    if (!CommandArgs::LevelRange(text, first, last)) return false;
    if (first < LevelProgression::kFirst || last > LevelProgression::kLast) return false;
    for (int number = first; number <= last; ++number) levels.insert(number);
    return true;
}

bool Levels(std::string_view text, std::set<int>& levels) {
    while (true) {
        const std::size_t comma = text.find(',');
        if (!Range(text.substr(0, comma), levels)) return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool Parse(int argc, char** argv, Command& command) {
    RunPool::Plan& plan = command.plan;
    plan.runs = 32;
    plan.seed = 1001;
    for (int k = 1; k + 1 < argc; k += 2) {
        const std::string_view arg = argv[k];
        const std::string_view next = argv[k + 1];
        int value = 0;
        if (arg == "--table") {
            command.table = next;
        } else if (arg == "--report") {
            command.report = next;
        } else if (arg == "--levels") {
            if (!Levels(next, command.levels)) return false;
            command.someLevels = true;
        } else if (arg == "--runs" && Number(next, value) && value >= 1) {
            plan.runs = value;
        } else if (arg == "--seed" && Number(next, value)) {
            plan.seed = static_cast<std::uint64_t>(value);
        } else if (arg == "--jobs" && Number(next, value) && value >= 1 && value <= 64) {
            plan.jobs = value;
        } else {
            return false;
        }
    }
    if (command.levels.empty())
        for (int number = LevelProgression::kFirst; number <= LevelProgression::kLast; ++number)
            command.levels.insert(number);
    return argc % 2 == 1 && !command.table.empty();
}

// The generated level written with moves (seconds) to spare and the
// targets given; the allowance it was written with, none when it could not
// be written.
std::optional<int> WriteGenerous(const fs::path& resources, int number, int targets) {
    const OpeningLevel level{number,
                             LevelGenerator::Make(LevelProgression::Of(number),
                                                  LevelGenerator::Allowance::Generous, targets)};
    if (!LevelFiles::Write(resources / "Levels" / "Screens", level)) return std::nullopt;
    return level.level.timeTotal > 0 ? level.level.timeTotal : level.level.moves;
}

// What a won run had spent when the level was won.
int Spent(const RunRecord& run, int allowance) {
    return allowance - (run.timed ? run.secondsLeft : run.movesLeft);
}

// One level's runs, as the calibration reads them.
struct LevelRuns {
    std::vector<int> used;  // what each won run had spent
    int runs = 0;
    bool timed = false;
    int Fewest() const { return timed ? 10 : 5; }
};

// Plays a level written with moves to spare; none when a worker failed.
std::optional<LevelRuns> PlayLevel(const Command& command, int number, int allowance) {
    RunPool::Plan plan = command.plan;
    plan.firstLevel = plan.lastLevel = number;
    const auto progress = [](const RunRecord& record, int done, int total) {
        std::fprintf(stderr, "\r%d/%d runs, level %d  ", done, total, record.level);
    };
    const RunPool::Played played = RunPool::Play(plan, progress);
    if (played.failedWorkers > 0) {
        std::fprintf(stderr, "\ncalibrate: %d worker processes failed\n", played.failedWorkers);
        return std::nullopt;
    }
    LevelRuns level;
    level.runs = static_cast<int>(played.records.size());
    for (const RunRecord& run : played.records) {
        level.timed = level.timed || run.timed;
        if (run.outcome == RunResult::Outcome::Win) level.used.push_back(Spent(run, allowance));
    }
    return level;
}

struct Measured {
    std::vector<MeasuredMoves::Entry> entries;
    std::string report = "level,runs,wins,timed,share,targets,allowance,expected\n";
    std::vector<int> unwon;
    bool failed = false;
};

// Measures a level, growing its targets while even the fewest moves win it
// too often.
void MeasureLevel(const Command& command, const fs::path& resources, int number,
                  Measured& measured) {
    const double share = LevelProgression::Of(number).MeantShare();
    int targets = MeasuredMoves::Targets(number);
    for (int round = 0;; ++round) {
        const std::optional<int> allowance = WriteGenerous(resources, number, targets);
        const std::optional<LevelRuns> runs =
            allowance ? PlayLevel(command, number, *allowance) : std::nullopt;
        if (!runs) {
            measured.failed = true;
            return;
        }
        const int grown =
            Calibration::GrownTargets(runs->used, runs->runs, share, runs->Fewest(), targets);
        if (grown != targets && round + 1 < kGrowRounds) {
            targets = grown;
            continue;
        }
        const std::optional<int> chosen =
            Calibration::Allowance(runs->used, runs->runs, share, runs->Fewest());
        if (!chosen) {
            measured.unwon.push_back(number);
        } else {
            measured.entries.push_back({number, *chosen, targets});
        }
        std::ostringstream line;
        line << number << "," << runs->runs << "," << runs->used.size() << ","
             << (runs->timed ? 1 : 0) << "," << share << "," << targets << "," << chosen.value_or(0)
             << "," << Calibration::WinShare(runs->used, runs->runs, chosen.value_or(0)) << "\n";
        measured.report += line.str();
        return;
    }
}

// The table's other levels as they were, the measured ones as measured.
Status WriteTable(const Command& command, const Measured& measured) {
    std::vector<MeasuredMoves::Entry> entries = measured.entries;
    std::optional<std::string> oldText;
    if (fs::exists(command.table)) {
        Result<std::string> text = ReadFileBytes(command.table);
        if (!text) return Status::Failure(text.error());
        const Result<std::vector<MeasuredMoves::Entry>> old = MeasuredMoves::Read(*text);
        if (!old) return Status::Failure(command.table + ": " + old.error());
        for (const MeasuredMoves::Entry& entry : *old)
            if (!command.levels.contains(entry.level)) entries.push_back(entry);
        oldText = std::move(text).value();
    }
    // A run over some levels keeps the commands that made the rest.
    const std::vector<std::string> comments = MeasuredMoves::Header(
        command.line, command.someLevels ? oldText : std::optional<std::string>());
    return AtomicFile::Write(command.table, MeasuredMoves::Write(entries, comments));
}

int Calibrate(const Command& command) {
    std::string scratch = (fs::temp_directory_path() / "crumble-calibrate-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::fprintf(stderr, "calibrate: no scratch folder\n");
        return 1;
    }
    // A copy of the game's resources, whose generated levels are written
    // with moves to spare as they are measured.
    const fs::path resources = fs::path(scratch) / "resources";
    std::error_code copied;
    fs::copy(Resources::DefaultFolder(), resources, fs::copy_options::recursive, copied);
    setenv("CRUMBLE_RESOURCES", resources.c_str(), 1);
    Measured measured;
    for (const int number : command.levels) {
        if (copied || measured.failed) break;
        MeasureLevel(command, resources, number, measured);
    }
    std::fprintf(stderr, "\n");
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (copied || measured.failed) {
        std::fprintf(stderr, "calibrate: the levels could not be played\n");
        return 1;
    }
    if (const Status written = WriteTable(command, measured); !written) {
        std::fprintf(stderr, "calibrate: %s\n", written.error().c_str());
        return 1;
    }
    if (!command.report.empty()) {
        if (const Status written = AtomicFile::Write(command.report, measured.report); !written) {
            std::fprintf(stderr, "calibrate: %s\n", written.error().c_str());
            return 1;
        }
    }
    for (const int number : measured.unwon)
        std::printf("level %d: no run won with moves to spare; the formula keeps it\n", number);
    std::printf("calibrate: %d levels measured, %d never won\n",
                static_cast<int>(measured.entries.size()), static_cast<int>(measured.unwon.size()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Command command;
    if (!Parse(argc, argv, command)) {
        std::fprintf(stderr,
                     "usage: calibrate --table FILE [--levels LIST] [--runs K] [--seed S] "
                     "[--jobs J] [--report CSV]\n");
        return kBadCommandLine;
    }
    for (int k = 0; k < argc; ++k) command.line += (k ? " " : "") + std::string(argv[k]);
    Log::SetMinimumLevel(Log::Level::Error);
    return Calibrate(command);
}
