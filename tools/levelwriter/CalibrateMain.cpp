// calibrate: measures the moves (on a timed level, the seconds) every
// generated level should allow.
//
//   calibrate --table FILE [--levels A-B] [--runs K] [--seed S] [--jobs J] [--report CSV]
//
// Each generated level in the range is written with far more moves (or
// seconds) than any run needs into a scratch copy of the resources, and the
// autoplayer plays it K times (run r on seed S + r: keep these seeds apart
// from the rating's). Every won run tells what it had spent when its
// targets were met; the level's allowance is the one under which the meant
// share of its runs would have won. FILE (normally
// tools/levelwriter/measured_moves.txt) keeps its other levels' entries and
// gets the measured ones; a level no run won is a fault of its own, left to
// the formula and named on the output. --report writes every level's
// figures as CSV. Then levelwriter writes the levels from the table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "autoplay/RunPool.h"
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

struct Command {
    RunPool::Plan plan;
    std::string table;
    std::string report;
    std::string line;
};

bool Number(std::string_view text, int& value) {
    const std::string copy(text);
    char* end = nullptr;
    const long long read = std::strtoll(copy.c_str(), &end, 10);
    if (copy.empty() || *end != '\0' || read < 0 || read > 1000000) return false;
    value = static_cast<int>(read);
    return true;
}

bool Parse(int argc, char** argv, Command& command) {
    RunPool::Plan& plan = command.plan;
    plan.firstLevel = LevelProgression::kFirst;
    plan.lastLevel = LevelProgression::kLast;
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
            const std::size_t dash = next.find('-');
            if (dash == std::string_view::npos || !Number(next.substr(0, dash), plan.firstLevel) ||
                !Number(next.substr(dash + 1), plan.lastLevel))
                return false;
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
    return argc % 2 == 1 && !command.table.empty() && plan.firstLevel >= LevelProgression::kFirst &&
           plan.lastLevel <= LevelProgression::kLast && plan.firstLevel <= plan.lastLevel;
}

// A copy of the game's resources whose generated levels in the range allow
// moves (seconds) to spare; the allowance each was written with, by level.
std::map<int, int> WriteScratch(const Command& command, const fs::path& scratch) {
    fs::copy(Resources::DefaultFolder(), scratch, fs::copy_options::recursive);
    std::map<int, int> written;
    for (int number = command.plan.firstLevel; number <= command.plan.lastLevel; ++number) {
        const OpeningLevel level{number, LevelGenerator::Make(LevelProgression::Of(number),
                                                              LevelGenerator::Allowance::Generous)};
        if (!LevelFiles::Write(scratch / "Levels" / "Screens", level)) return {};
        written[number] = level.level.timeTotal > 0 ? level.level.timeTotal : level.level.moves;
    }
    return written;
}

// What a won run had spent when the level was won.
int Spent(const RunRecord& run, int allowance) {
    return allowance - (run.timed ? run.secondsLeft : run.movesLeft);
}

struct Measured {
    std::vector<MeasuredMoves::Entry> entries;
    std::string report = "level,runs,wins,timed,share,allowance,expected\n";
    std::vector<int> unwon;
};

Measured Measure(const std::map<int, int>& allowances, const std::vector<RunRecord>& records) {
    std::map<int, std::vector<RunRecord>> byLevel;
    for (const RunRecord& record : records) byLevel[record.level].push_back(record);
    Measured measured;
    for (const auto& [number, allowance] : allowances) {
        const std::vector<RunRecord>& runs = byLevel[number];
        std::vector<int> used;
        bool timed = false;
        for (const RunRecord& run : runs) {
            timed = timed || run.timed;
            if (run.outcome == RunResult::Outcome::Win) used.push_back(Spent(run, allowance));
        }
        const double share = LevelProgression::Of(number).MeantShare();
        const std::optional<int> chosen =
            Calibration::Allowance(used, static_cast<int>(runs.size()), share, timed ? 10 : 5);
        if (!chosen) {
            measured.unwon.push_back(number);
        } else {
            measured.entries.push_back({number, *chosen});
        }
        std::ostringstream line;
        line << number << "," << runs.size() << "," << used.size() << "," << (timed ? 1 : 0) << ","
             << share << "," << chosen.value_or(0) << ","
             << Calibration::WinShare(used, static_cast<int>(runs.size()), chosen.value_or(0))
             << "\n";
        measured.report += line.str();
    }
    return measured;
}

// The table's other levels as they were, the measured ones as measured.
Status WriteTable(const Command& command, const Measured& measured) {
    std::vector<MeasuredMoves::Entry> entries = measured.entries;
    std::ifstream in(command.table, std::ios::binary);
    if (in) {
        std::stringstream text;
        text << in.rdbuf();
        const Result<std::vector<MeasuredMoves::Entry>> old = MeasuredMoves::Read(text.str());
        if (!old) return Status::Failure(command.table + ": " + old.error());
        for (const MeasuredMoves::Entry& entry : *old)
            if (entry.level < command.plan.firstLevel || entry.level > command.plan.lastLevel)
                entries.push_back(entry);
    }
    const std::vector<std::string> comments = {
        "The moves (seconds on a timed level) each generated level allows, as measured by",
        "  " + command.line,
        "(the last run over these levels); a level missing here takes the generator's formula.",
        "level allowance"};
    return AtomicFile::Write(command.table, MeasuredMoves::Write(entries, comments));
}

int Calibrate(const Command& command) {
    std::string scratch = (fs::temp_directory_path() / "crumble-calibrate-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::fprintf(stderr, "calibrate: no scratch folder\n");
        return 1;
    }
    const fs::path resources = fs::path(scratch) / "resources";
    const std::map<int, int> allowances = WriteScratch(command, resources);
    if (allowances.empty()) return 1;
    setenv("CRUMBLE_RESOURCES", resources.c_str(), 1);
    const auto progress = [](const RunRecord& record, int done, int total) {
        std::fprintf(stderr, "\r%d/%d runs, level %d", done, total, record.level);
    };
    const RunPool::Played played = RunPool::Play(command.plan, progress);
    std::fprintf(stderr, "\n");
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    if (played.failedWorkers > 0) {
        std::fprintf(stderr, "calibrate: %d worker processes failed\n", played.failedWorkers);
        return 1;
    }
    const Measured measured = Measure(allowances, played.records);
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
                     "usage: calibrate --table FILE [--levels A-B] [--runs K] [--seed S] "
                     "[--jobs J] [--report CSV]\n");
        return kBadCommandLine;
    }
    for (int k = 0; k < argc; ++k) command.line += (k ? " " : "") + std::string(argv[k]);
    Log::SetMinimumLevel(Log::Level::Error);
    return Calibrate(command);
}
