#include "tools/levelwriter/MeasuredMoves.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace crumble {

// The committed table's text, built in from measured_moves.txt.
extern const std::string_view kMeasuredMovesText;

namespace {

bool Integer(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    return line;
}

// "level allowance": two whole numbers parted by spaces.
bool Parse(std::string_view line, MeasuredMoves::Entry& entry) {
    const std::size_t gap = line.find(' ');
    if (gap == std::string_view::npos) return false;
    return Integer(line.substr(0, gap), entry.level) &&
           Integer(Trimmed(line.substr(gap)), entry.allowance);
}

}  // namespace

std::string MeasuredMoves::Write(const std::vector<Entry>& entries,
                                 const std::vector<std::string>& comments) {
    std::string text;
    for (const std::string& comment : comments) text += "# " + comment + "\n";
    std::vector<Entry> sorted = entries;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return a.level < b.level; });
    for (const Entry& entry : sorted)
        text += std::to_string(entry.level) + " " + std::to_string(entry.allowance) + "\n";
    return text;
}

Result<std::vector<MeasuredMoves::Entry>> MeasuredMoves::Read(std::string_view text) {
    std::map<int, int> byLevel;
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
        if (!byLevel.emplace(entry.level, entry.allowance).second) {
            return Result<std::vector<Entry>>::Failure(where + "level " +
                                                       std::to_string(entry.level) + " again");
        }
    }
    std::vector<Entry> entries;
    for (const auto& [level, allowance] : byLevel) entries.push_back({level, allowance});
    return entries;
}

std::optional<int> MeasuredMoves::Of(int level) {
    static const std::vector<Entry> table = [] {
        Result<std::vector<Entry>> read = Read(kMeasuredMovesText);
        // The table is part of the program: a broken one must not pass for
        // the formula's moves.
        if (!read) throw std::invalid_argument("measured_moves.txt: " + read.error());
        return std::move(read).value();
    }();
    const auto found = std::lower_bound(table.begin(), table.end(), level,
                                        [](const Entry& e, int n) { return e.level < n; });
    if (found == table.end() || found->level != level) return std::nullopt;
    return found->allowance;
}

}  // namespace crumble
