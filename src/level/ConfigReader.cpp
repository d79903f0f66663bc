/*
 * Finds level files and cuts their text into sections and cells. The loaders turn a level number
 * into a path and a text, the ReadKey functions lift out what stands between two equal tags, as in
 * [key]...[key], and the parsers make cells of it, either in one flat list or row by row. Absent
 * or empty text gives no value, so a missing section stays missing through a parser. Two cases
 * throw LevelLoadError instead: a missing screen file, and a comma row too short for the board.
 */
#include "level/ConfigReader.h"

#include <algorithm>

#include "level/LevelLoadError.h"
#include "level/LevelText.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"

namespace crumble {
namespace {

// The level number, left-padded with zeros to three digits; longer ones whole.
std::string ThreeDigits(int level) {
    std::string number = std::to_string(level);
    // The size test must come first, because the subtraction is unsigned: for 1234 it would wrap
    // to a huge count. 7 becomes "007".
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return number;
}

std::string Tag(std::string_view key) {
    return "[" + std::string(key) + "]";
}
// "[-key]" does not contain "[key]", so a search for the plain tag does not stop at the disabling
// one.
std::string DisablingTag(std::string_view key) {
    return "[-" + std::string(key) + "]";
}

// A one-byte digit stands for its value; any other character counts 0.
int DigitValue(std::string_view character) {
    // One character may take several bytes, so the size is tested before the single byte is read
    // as a digit.
    return character.size() == 1 ? LevelText::Digit(character.front()).value_or(0) : 0;
}

bool AbsentOrEmpty(const ConfigReader::Text& text) {
    return !text || text->empty();
}

// The text between the tag at `open` and the next occurrence of it.
std::optional<std::string> Between(std::string_view text, std::string_view tag, std::size_t open) {
    // In "[a]12[a]" with the tag at 0, the text starts at 3 and the next tag is at 5, which gives
    // "12". A tag that is never closed gives no value.
    const std::size_t start = open + tag.size();
    const std::size_t close = text.find(tag, start);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(text.substr(start, close - start));
}

}  // namespace

// --- files -----------------------------------------------------------------------

std::string ConfigReader::ScreenPath(int level, bool useTestScreen) {
    const std::string_view folder = useTestScreen ? testConfigPath : configPath;
    return std::string(folder) + std::string(levelPrefix) + ThreeDigits(level);
}

std::string ConfigReader::HidePath(int level) {
    // The hidden layer has no test variant: it is looked up under configPath even when the screen
    // comes from the test folder.
    return std::string(configPath) + std::string(levelPrefix) + ThreeDigits(level) +
           std::string(hideSuffix);
}

std::optional<std::string> ConfigReader::LoadResourceText(const std::string& path) {
    // Ask first: a level without a hidden layer is normal, not a load error to log.
    if (!Resources::Locate<TextAsset>(path)) return std::nullopt;
    const std::shared_ptr<TextAsset> asset = Resources::Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::string ConfigReader::ReadConfig(int level, bool useTestScreen, const TextLoader& load) {
    const std::string path = ScreenPath(level, useTestScreen);
    // Having no loader counts as a missing file. A missing screen throws, while ReadHideConfig
    // answers both cases with no value.
    std::optional<std::string> text = load ? load(path) : std::nullopt;
    if (!text) throw LevelLoadError("the level file \"" + path + "\" is missing");
    return std::move(*text);
}

std::optional<std::string> ConfigReader::ReadHideConfig(int level, const TextLoader& load) {
    if (!load) return std::nullopt;
    return load(HidePath(level));
}

// --- tagged sections ------------------------------------------------------------

std::optional<std::string> ConfigReader::ReadKey(Text text, std::string_view key) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    const std::string_view all = *text;
    const std::string tag = Tag(key);
    std::size_t open = all.find(tag);
    if (open == std::string_view::npos) return std::nullopt;
    // [-key]old[key] before a real block: the old block's closing tag is not an opening one.
    const bool another = all.find(tag, open + tag.size()) != std::string_view::npos;
    // In "[-k]old[k] [k]new[k]" the disabling tag is at 0 and the first [k] at 7, so the search
    // moves on to the [k] at 11 and the result is "new". With "[-k]old[k]" alone no other tag
    // follows, and Between finds no end. Without a disabling tag find returns npos, the largest
    // value, so the comparison is false.
    const std::size_t disabled = all.find(DisablingTag(key));
    if (another && disabled < open) open = all.find(tag, open + tag.size());
    return Between(all, tag, open);
}

bool ConfigReader::ReadKeyBool(Text text, std::string_view key) {
    if (AbsentOrEmpty(text)) return false;
    const std::string_view all = *text;
    // Stricter than ReadKey: one disabling tag anywhere turns the key off, even with a live block
    // after it.
    if (LevelText::Contains(all, DisablingTag(key))) return false;
    const std::string tag = Tag(key);
    if (LevelText::Count(all, tag) < 2) return false;
    // The value runs to the last tag, not the next one, so a third tag in between becomes part of
    // it and the answer is false. Needing two tags keeps first from passing last, which would wrap
    // the subtraction. Only the exact text "true" counts.
    const std::size_t first = all.find(tag) + tag.size();
    const std::size_t last = all.rfind(tag);
    return all.substr(first, last - first) == "true";
}

std::optional<std::string> ConfigReader::ReadKeyForce(Text text, std::string_view key) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    const std::string_view all = *text;
    // As in ReadKeyBool, a disabling tag hides every block of the key; ReadKey would look for a
    // live one behind it.
    if (LevelText::Contains(all, DisablingTag(key))) return std::nullopt;
    const std::string tag = Tag(key);
    const std::size_t open = all.find(tag);
    if (open == std::string_view::npos) return std::nullopt;
    return Between(all, tag, open);
}

// --- grids ------------------------------------------------------------------------

ConfigReader::Ints ConfigReader::ParseMatrix(Text text) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    // Row ends vanish, so the caller must know the width to find a row again. The rows "12" and
    // "3x" give 1, 2, 3, 0: spaces and closing brackets are skipped, but other characters that are
    // not digits still take a cell.
    const std::string joined =
        LevelText::ReplaceAll(LevelText::Trim(*text), LevelText::kLineEnd, "");
    std::vector<int> values;
    values.reserve(joined.size());
    for (const std::string_view c : LevelText::Characters(joined)) {
        if (c == " " || c == "]") continue;
        values.push_back(DigitValue(c));
    }
    return values;
}

ConfigReader::Ints ConfigReader::ParseIntMatrix(Text text, int rows, int columns) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    // Negative sizes become 0 before the casts to std::size_t, which would turn -1 into a huge
    // count.
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    std::vector<std::string> lines = LevelText::Lines(*text);
    // Aligned to the bottom row of the board.
    if (lines.size() > static_cast<std::size_t>(rows)) {
        // Five lines on a board of 3 rows lose their first 2.
        lines.erase(lines.begin(), lines.end() - rows);
    }
    // Missing rows are added at the top as zeros: 2 lines on a board of 4 rows come out as two
    // zero rows and then the text. The result thus has rows times columns values.
    while (lines.size() < static_cast<std::size_t>(rows)) {
        lines.insert(lines.begin(), std::string(static_cast<std::size_t>(columns), '0'));
    }
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (const std::string& line : lines) {
        const std::vector<std::string_view> characters = LevelText::Characters(line);
        for (int j = 0; j < columns; ++j) {
            const std::size_t at = static_cast<std::size_t>(j);
            // Short lines are filled with 0 on the right and long ones cut. A space takes a cell
            // here and counts 0, unlike in ParseMatrix.
            values.push_back(at < characters.size() ? DigitValue(characters[at]) : 0);
        }
    }
    return values;
}

ConfigReader::Texts ConfigReader::ParseMatrixString(Text text) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    // Commas are only skipped, not used to split: each other character but a space or tab is a
    // cell of its own, so "12,3" gives "1", "2" and "3".
    const std::string joined =
        LevelText::ReplaceAll(LevelText::Trim(*text), LevelText::kLineEnd, ",");
    std::vector<std::string> cells;
    for (const std::string_view c : LevelText::Characters(LevelText::Trim(joined))) {
        if (c == "," || c == " " || c == "\t") continue;
        cells.emplace_back(c);
    }
    return cells;
}

ConfigReader::Texts ConfigReader::ParseMatrixString(Text text, int rows, int columns) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    const std::vector<std::string> lines = LevelText::Lines(*text);
    // Keeps the bottom rows as ParseIntMatrix does, but adds none at the top, so fewer lines than
    // rows give fewer cells.
    const std::size_t dropped =
        lines.size() > static_cast<std::size_t>(rows) ? lines.size() - rows : 0;
    std::vector<std::string> cells;
    for (std::size_t i = dropped; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = LevelText::Split(lines[i], ',');
        if (fields.size() < static_cast<std::size_t>(columns)) {
            const std::string count = std::to_string(fields.size()) +
                                      (fields.size() == 1 ? " comma field" : " comma fields");
            // The index runs over all lines, dropped ones included, so adding 1 gives the line's
            // place in the whole section. Fields beyond the last column are no error and are left
            // out.
            throw LevelLoadError(
                "the row has " + count + ", the board has " + std::to_string(columns) + " columns",
                static_cast<int>(i + 1));
        }
        for (int j = 0; j < columns; ++j) cells.emplace_back(fields[static_cast<std::size_t>(j)]);
    }
    return cells;
}

ConfigReader::Texts ConfigReader::ParseMatrixStringV2(Text text) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    // Fields stay whole here: "12,3" gives "12" and "3", where ParseMatrixString makes three
    // cells.
    const std::string joined =
        LevelText::ReplaceAll(LevelText::Trim(*text), LevelText::kLineEnd, ",");
    std::vector<std::string> fields;
    for (const std::string_view field : LevelText::Split(joined, ',')) fields.emplace_back(field);
    return fields;
}

ConfigReader::TextRows ConfigReader::ParseMatrixStringV3(Text text, int columns) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : LevelText::Lines(*text)) {
        // The form is chosen for each line, so one section may mix both: "10,2," holds the cells
        // "10" and "2", while "102" holds "1", "0" and "2". The number of rows follows the text,
        // not the board.
        const bool commas = LevelText::Contains(line, ",");
        rows.push_back(commas ? CommaRow(line, columns) : CharacterRow(line, columns));
    }
    return rows;
}

ConfigReader::TextRows ConfigReader::ParseMatrixIntV3(Text text, int columns) {
    if (AbsentOrEmpty(text)) return std::nullopt;
    std::vector<std::vector<std::string>> rows;
    // Each line is taken as a comma row, so one without a comma has no cells of its own and comes
    // out as all "0". The cells stay text; turning them into numbers is left to the caller.
    for (const std::string& line : LevelText::Lines(*text)) rows.push_back(CommaRow(line, columns));
    return rows;
}

// The text after the last comma is never a cell: comma rows end with a comma.
std::vector<std::string> ConfigReader::CommaRow(std::string_view line, int columns) {
    const std::vector<std::string_view> fields = LevelText::Split(line, ',');
    std::vector<std::string> row;
    for (int j = 0; j < columns; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // With 4 columns, "3,5," gives "3", "5", "0", "0", but "3,5" gives "3", "0", "0", "0", as
        // its 5 stands after the last comma.
        row.emplace_back(at + 1 < fields.size() ? fields[at] : std::string_view("0"));
    }
    return row;
}

std::vector<std::string> ConfigReader::CharacterRow(std::string_view line, int columns) {
    const std::vector<std::string_view> characters = LevelText::Characters(line);
    std::vector<std::string> row;
    for (int j = 0; j < columns; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        // Here the last character does count as a cell; only columns past the end of the line are
        // filled with "0".
        row.emplace_back(at < characters.size() ? characters[at] : std::string_view("0"));
    }
    return row;
}

}  // namespace crumble
