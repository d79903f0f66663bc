/*
 * Compares the raw text of each level grid with the board size the loader arrived at, and checks
 * the line ends of the files. Run pairs each grid with the Form its reader uses, Grid compares the
 * number of lines with the rows, and Line counts the cells of one line as that Form demands.
 * Problems are added to the list as they are found and do not stop the later grids from being
 * checked.
 */
#include "tools/levelcheck/GridSizeCheck.h"

#include <algorithm>
#include <vector>

#include "level/ConfigReader.h"
#include "level/LevelText.h"

namespace crumble {
namespace {

constexpr std::string_view kCategory = "grid";

// Characters, not bytes: the readers take "é" as one cell.
std::size_t CountUnless(std::string_view line, std::string_view skipped) {
    const std::vector<std::string_view> characters = LevelText::Characters(line);
    return static_cast<std::size_t>(
        std::count_if(characters.begin(), characters.end(), [&](std::string_view c) {
            // Only one-byte characters can be skipped; a longer one is counted as a cell whatever
            // its bytes are.
            return c.size() != 1 || skipped.find(c.front()) == std::string_view::npos;
        }));
}

std::string Cells(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " cell" : " cells");
}

}  // namespace

void GridSizeCheck::Run(const CheckedLevel& level, ProblemList& problems) {
    const LevelDocument& doc = level.document();
    LineEnds(doc.all, "the level file", problems);
    if (level.hideText()) LineEnds(*level.hideText(), "the hidden layer file", problems);

    using F = Form;
    // The table points at the optionals instead of copying them, so Grid can still tell an absent
    // grid from one that has text.
    const std::pair<const std::optional<std::string>*, std::pair<std::string_view, Form>> grids[] =
        {
            {&doc.map, {"screen/map", F::Rows}},
            {&doc.symbol, {"screen/symbol", F::Fields}},
            {&doc.moveStaticStone, {"screen/move_static_stone", F::Digits}},
            {&doc.tool, {"screen/tool", F::ToolFields}},
            {&doc.jelly, {"screen/jelly", F::Digits}},
            {&doc.oil, {"screen/oil", F::Fitted}},
            {&doc.lock, {"screen/lock", F::Fitted}},
            {&doc.timer, {"screen/timer", F::Rows}},
            {&doc.factorySymbol, {"screen/factory_symbol", F::Characters}},
            {&doc.hardstone, {"screen/hardstone", F::Characters}},
            {&doc.firefly, {"screen/firefly", F::Digits}},
            {&doc.moveoil, {"screen/moveoil", F::Digits}},
            {&doc.footcloth, {"screen/footcloth", F::Digits}},
        };
    for (const auto& [text, grid] : grids) Grid(level, *text, grid.first, grid.second, problems);
    Grid(level, ConfigReader::ReadKey(doc.screen, "jelly_bear"), "screen/jelly_bear", F::Characters,
         problems);
    if (level.model().hasHelp) {
        Grid(level, ConfigReader::ReadKey(doc.help, "help_screen"), "help/help_screen", F::Digits,
             problems);
    }
    if (!level.hideText()) return;
    // Two steps down: first the screen section of the hidden file, then a key inside it. The forms
    // are not those of the visible grids: here move_static_stone counts blanks as cells, and tool
    // tolerates a trailing comma.
    const std::optional<std::string> hidden = ConfigReader::ReadKey(*level.hideText(), "screen");
    Grid(level, ConfigReader::ReadKey(hidden, "symbol"), "hide/screen/symbol", F::Fields, problems);
    Grid(level, ConfigReader::ReadKey(hidden, "move_static_stone"), "hide/screen/move_static_stone",
         F::Fitted, problems);
    Grid(level, ConfigReader::ReadKey(hidden, "tool"), "hide/screen/tool", F::Fields, problems);
}

// The readers split lines at CR LF only: a lone LF or CR is a cell to them.
void GridSizeCheck::LineEnds(std::string_view text, std::string_view file, ProblemList& problems) {
    int line = 1;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool pair = text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n';
        if (pair) {
            ++line;
            ++k;
            continue;
        }
        if (text[k] != '\n' && text[k] != '\r') continue;
        problems.Error("text", "line " + std::to_string(line),
                       std::string(file) + " ends a line with a lone " + LevelText::Shown(text[k]) +
                           "; level files end every line with CR LF");
        // One report per file is enough: a file saved with the wrong line ends would otherwise
        // give a problem for every line.
        return;
    }
}

void GridSizeCheck::Grid(const CheckedLevel& level, const std::optional<std::string>& text,
                         std::string_view section, Form form, ProblemList& problems) {
    // An absent or empty grid is no size problem, so it is passed over.
    if (!text || text->empty()) return;
    const std::vector<std::string> lines = LevelText::Lines(*text);
    // A wrong line count does not end the check. The lines that are there are still measured, so
    // one grid can give this problem and several column problems.
    if (static_cast<int>(lines.size()) != level.rows()) {
        problems.Error(std::string(kCategory), std::string(section),
                       std::to_string(lines.size()) + " lines, the board has " +
                           std::to_string(level.rows()) + " rows");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line(level, lines[i], std::string(section) + " line " + std::to_string(i + 1), form,
             problems);
    }
}

void GridSizeCheck::Line(const CheckedLevel& level, std::string_view line, std::string_view where,
                         Form form, ProblemList& problems) {
    const std::size_t columns = static_cast<std::size_t>(level.columns());
    const auto report = [&](const std::string& what) {
        problems.Error(std::string(kCategory), std::string(where), what);
    };
    const auto expect = [&](std::size_t count, std::string_view unit) {
        if (count == columns) return;
        report(Cells(count) + std::string(unit) + ", the board has " + std::to_string(columns) +
               " columns");
    };
    // Split once for all forms, though Digits, Fitted and Characters count characters and ignore
    // the fields.
    const std::vector<std::string_view> fields = LevelText::Split(line, ',');
    const bool commas = fields.size() > 1;
    switch (form) {
        case Form::Digits:
            return expect(CountUnless(line, " ]"), "");
        case Form::Fitted:
            return expect(LevelText::CharacterCount(line), "");
        case Form::Characters:
            return expect(CountUnless(line, ", \t"), "");
        case Form::Fields: {
            // On a board of 9 columns, nine values and a trailing comma split into ten fields with
            // an empty last one, which count as 9. Ten fields with text in the last count as 10
            // and are reported.
            const bool trailing = fields.size() == columns + 1 && fields.back().empty();
            return expect(trailing ? columns : fields.size(), " in comma fields");
        }
        case Form::ToolFields:
            // The same shape that Fields accepts is an error here, with a message that names the
            // comma instead of a count. Any other wrong number of fields falls through to the
            // plain count.
            if (fields.size() == columns + 1 && fields.back().empty()) {
                return report("the row ends with a comma, which moves every later cell one on");
            }
            return expect(fields.size(), " in comma fields");
        case Form::Rows:
            if (!commas) return expect(LevelText::CharacterCount(line), "");
            // The closing comma leaves an empty last field, which is not a cell: "1,2,3," splits
            // into four fields and counts as 3. With text after the last comma the count is
            // skipped, and only the missing comma is reported.
            if (!fields.back().empty()) {
                return report("a comma row must end with a comma: its last field \"" +
                              std::string(fields.back()) + "\" is never read");
            }
            return expect(fields.size() - 1, " in comma fields");
    }
}

}  // namespace crumble
