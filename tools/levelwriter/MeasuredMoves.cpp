/*
 * Reads, writes and looks up the table of measured moves. Read turns the text into entries ordered
 * by level, refusing it at the first bad line, and Write produces text that Read accepts again if
 * its entries are valid and its comments are single lines. Of and Targets answer from the built-in
 * text, which is parsed once at the first lookup and then kept. Comments and Header carry the '#'
 * lines over from an earlier table, so that a partial run can add its command.
 */
#include "tools/levelwriter/MeasuredMoves.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <vector>

namespace crumble {

// The committed table's text, built in from measured_moves.txt.
extern const std::string_view kMeasuredMovesText;

namespace {

// The header's last line, which says how an entry reads.
constexpr std::string_view kFormat = "level allowance [targets in percent, when grown]";

// The whole text must be the number: "12x" stops early and fails, as do an empty text and a value
// too large for an int. A minus sign passes, so ranges are checked in Read.
bool Integer(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// Dropping '\r' lets a table with Windows line ends read the same. Tabs stay and make the number
// beside them fail.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

// "level allowance" or "level allowance targets": whole numbers parted by
// spaces.
bool Parse(std::string_view line, MeasuredMoves::Entry& entry) {
    std::vector<int> numbers;
    while (!line.empty()) {
        // Without a further space find gives npos, which min turns into the rest of the line.
        const std::size_t gap = std::min(line.find(' '), line.size());
        int number = 0;
        if (!Integer(line.substr(0, gap), number)) return false;
        numbers.push_back(number);
        line = Trimmed(line.substr(gap));
    }
    if (numbers.size() < 2 || numbers.size() > 3) return false;
    entry.level = numbers[0];
    entry.allowance = numbers[1];
    // With two numbers targets keeps its default of 100.
    if (numbers.size() == 3) entry.targets = numbers[2];
    return true;
}

const std::vector<MeasuredMoves::Entry>& Committed() {
    // If the parse throws, the static stays unset and the next call tries again.
    static const std::vector<MeasuredMoves::Entry> table = [] {
        Result<std::vector<MeasuredMoves::Entry>> read = MeasuredMoves::Read(kMeasuredMovesText);
        // The table is part of the program: a broken one must not pass for
        // the formula's moves.
        if (!read) throw std::invalid_argument("measured_moves.txt: " + read.error());
        return std::move(read).value();
    }();
    return table;
}

// The binary search relies on the level order that Read gives. With levels 13 and 15 in the table,
// asking for 14 lands on 15, hence the second test.
const MeasuredMoves::Entry* Find(int level) {
    const std::vector<MeasuredMoves::Entry>& table = Committed();
    const auto found =
        std::lower_bound(table.begin(), table.end(), level,
                         [](const MeasuredMoves::Entry& e, int n) { return e.level < n; });
    if (found == table.end() || found->level != level) return nullptr;
    return &*found;
}

}  // namespace

std::string MeasuredMoves::Write(const std::vector<Entry>& entries,
                                 const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& comment : comments) text += "# " + comment + "\n";
    std::vector<Entry> sorted = entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return a.level < b.level; });
    for (const Entry& entry : sorted) {
        text += std::to_string(entry.level) + " " + std::to_string(entry.allowance);
        // 100 is what Read assumes for a missing third number, so leaving it out loses nothing.
        if (entry.targets != 100) text += " " + std::to_string(entry.targets);
        text += "\n";
    }
    return text;
}

std::vector<std::string> MeasuredMoves::Comments(std::string_view text) {
    std::vector<std::string> comments;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() != '#') continue;
        std::string_view comment = line.substr(1);
        // Takes off one space only: the two that indent a command line must survive for Header to
        // find it.
        if (!comment.empty() && comment.front() == ' ') comment.remove_prefix(1);
        comments.emplace_back(comment);
    }
    return comments;
}

std::vector<std::string> MeasuredMoves::Header(const std::string& commandLine,
                                               const std::optional<std::string>& earlier) {
    std::vector<std::string> comments = earlier ? Comments(*earlier) : std::vector<std::string>();
    // A header that does not end with the format line is replaced whole.
    if (comments.empty() || comments.back() != kFormat) {
        return {"The moves (seconds on a timed level) each generated level allows, as measured by",
                "  " + commandLine, "A level missing here takes the generator's formula.",
                std::string(kFormat)};
    }
    // After the last command named, before the lines that close the header.
    const auto lastCommand =
        std::find_if(comments.rbegin(), comments.rend(),
                     [](const std::string& comment) { return comment.starts_with("  "); });
    // base() is the place just after the command found, so the closing lines stay last and the
    // next run recognises the header again.
    comments.insert(lastCommand.base(), {"and then on some levels:", "  " + commandLine});
    return comments;
}

Result<std::vector<MeasuredMoves::Entry>> MeasuredMoves::Read(std::string_view text) {
    std::map<int, Entry> byLevel;
    // Comment and blank lines count too, so an error names the line as an editor shows it.
    for (int number = 1; !text.empty(); ++number) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        Entry entry;
        if (!Parse(line, entry)) {
            return Result<std::vector<Entry>>::Failure(where + "not \"level allowance\"");
        }
        if (entry.allowance < 1) {
            return Result<std::vector<Entry>>::Failure(where + "an allowance under one");
        }
        if (entry.targets < 1) {
            return Result<std::vector<Entry>>::Failure(where + "targets under one");
        }
        // The map both catches a repeated level and sorts the entries.
        if (!byLevel.emplace(entry.level, entry).second) {
            return Result<std::vector<Entry>>::Failure(where + "level " +
                                                       std::to_string(entry.level) + " again");
        }
    }
    std::vector<Entry> entries;
    for (const auto& [level, entry] : byLevel) entries.push_back(entry);
    return entries;
}

// Empty means the level is not listed, which differs from Targets, where an unlisted level and one
// that was not grown both give 100.
std::optional<int> MeasuredMoves::Of(int level) {
    const Entry* entry = Find(level);
    if (!entry) return std::nullopt;
    return entry->allowance;
}

int MeasuredMoves::Targets(int level) {
    const Entry* entry = Find(level);
    return entry ? entry->targets : 100;
}

}  // namespace crumble
