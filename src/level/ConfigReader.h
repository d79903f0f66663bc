#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crumble {

// The reader of the level text files: where a level's files are, the tagged
// sections in them, and the grid parsers that turn a section into cell values.
// It knows nothing of pieces or cells, only text, digits and positions.
//
// Every grid parser treats the two characters CR LF as the line end; a lone LF
// or CR is an ordinary character to it unless its comment says otherwise. Each
// returns nothing (absent) for an absent or empty text, never an empty list.
// A character is a UTF-8 character, so "é" is one cell, not two; the load
// refuses files that are not UTF-8 before any parser sees them.
class ConfigReader {
public:
    using Text = std::optional<std::string_view>;
    using Ints = std::optional<std::vector<int>>;
    using Texts = std::optional<std::vector<std::string>>;
    using TextRows = std::optional<std::vector<std::vector<std::string>>>;
    // Reads a text resource by path; nothing when there is none.
    using TextLoader = std::function<std::optional<std::string>(const std::string& path)>;

    static constexpr std::string_view configPath = "Levels/Screens/";
    static constexpr std::string_view testConfigPath = "Levels/TestScreens/";
    static constexpr std::string_view levelPrefix = "level_001_";
    static constexpr std::string_view hideSuffix = ".hide";

    // --- files ---------------------------------------------------------------
    // "Levels/Screens/level_001_007"; the test folder when asked for.
    static std::string ScreenPath(int level, bool useTestScreen);
    // Always the shipped folder: "Levels/Screens/level_001_007.hide".
    static std::string HidePath(int level);
    // The text resource at the path, through the resource folder.
    static std::optional<std::string> LoadResourceText(const std::string& path);
    // The level screen file; a missing one is a LevelLoadError.
    static std::string ReadConfig(int level, bool useTestScreen, const TextLoader& load);
    // The hidden layer file, or nothing: most levels have none.
    static std::optional<std::string> ReadHideConfig(int level, const TextLoader& load);

    // --- tagged sections --------------------------------------------------------
    // The text between the first two [key] tags, exactly as written. A block
    // opened with [-key] before them is skipped when the key has another block.
    static std::optional<std::string> ReadKey(Text text, std::string_view key);
    // True only when the text between the first and the last [key] is "true",
    // and [-key] occurs nowhere.
    static bool ReadKeyBool(Text text, std::string_view key);
    // The text between the first two [key] tags; nothing when [-key] occurs anywhere.
    static std::optional<std::string> ReadKeyForce(Text text, std::string_view key);

    // --- grids --------------------------------------------------------------------
    // One integer per character, all rows run together; blanks and "]" are
    // skipped, any character but a digit (a lone LF too) counts 0.
    static Ints ParseMatrix(Text text);
    // A digit grid fitted to the board from the bottom: surplus lines are lost at
    // the top, missing lines are zeros at the top, each line cut or padded with
    // zeros to the column count. Always rows x columns values.
    static Ints ParseIntMatrix(Text text, int rows, int columns);
    // One-character cells; line ends, commas, blanks and tabs separate.
    static Texts ParseMatrixString(Text text);
    // Comma rows fitted to the board: surplus lines are lost at the top (missing
    // ones are not filled), the first column-count fields of each line kept as
    // written. A line with fewer fields is a LevelLoadError naming the line.
    static Texts ParseMatrixString(Text text, int rows, int columns);
    // Comma fields over all rows; a row ending in "," adds an empty field.
    static Texts ParseMatrixStringV2(Text text);
    // One row per line. A comma row gives its fields but never the text after the
    // last comma; a row without commas gives its characters; "0" fills the rest.
    static TextRows ParseMatrixStringV3(Text text, int columns);
    // As ParseMatrixStringV3, every line read by the comma rule.
    static TextRows ParseMatrixIntV3(Text text, int columns);

private:
    static std::vector<std::string> CommaRow(std::string_view line, int columns);
    static std::vector<std::string> CharacterRow(std::string_view line, int columns);
};

}  // namespace crumble
