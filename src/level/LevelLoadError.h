#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace crumble {

// Why a level could not be loaded, and where: the level, the section (inner
// sections joined by "/", e.g. "screen/symbol"), the grid line (1-based,
// counted from the section's first written line) and the board cell where they
// apply. The readers throw it; LevelLoader::LoadLevel catches it at the top, so
// it never leaves the loader.
class LevelLoadError : public std::exception {
public:
    explicit LevelLoadError(std::string why, int line = 0, int cell = -1);

    const char* what() const noexcept override { return message_.c_str(); }

    int level() const { return level_; }
    const std::string& section() const { return section_; }
    int line() const { return line_; }  // 0 when no line applies
    int cell() const { return cell_; }  // -1 when no cell applies
    const std::string& why() const { return why_; }

    // Text from the level file as an error shows it: a short prefix in double quotes, control
    // and invalid bytes escaped, so a hostile level cannot flood or garble the log.
    static std::string Quoted(std::string_view input);

    // Context is added on the way up; what is already known is kept.
    void SetLevel(int level);
    void SetSection(std::string_view section);
    void SetCell(int cell, int columns);

    // Runs a step of the load and names its section in any error from it.
    template <class Step>
    static decltype(auto) InSection(std::string_view section, Step&& step) {
        try {
            return std::forward<Step>(step)();
        } catch (LevelLoadError& error) {
            error.SetSection(section);
            throw;
        }
    }

private:
    void Compose();

    std::string why_;
    std::string section_;
    int level_ = 0;
    bool hasLevel_ = false;
    int line_ = 0;
    int cell_ = -1;
    int cellRow_ = -1;  // the cell as row and column, when the board size was known
    int cellColumn_ = -1;
    std::string message_;
};

}  // namespace crumble
