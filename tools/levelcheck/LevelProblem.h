#pragma once

#include <string>
#include <vector>

namespace crumble {

// One thing wrong with a level file, or worth a look.
struct LevelProblem {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string category;  // which check found it: "grid", "colour", "reach", "art", ...
    std::string file;      // the level file's resource path
    std::string where;     // "cell (row 2, column 5)", "screen/jelly line 3", or empty
    std::string message;

    bool error() const { return severity == Severity::Error; }
    // "file: where: error [category]: message", as levelcheck prints it.
    std::string Line() const;
};

// The problems of one file, as the checks report them.
class ProblemList {
public:
    explicit ProblemList(std::string file) : file_(std::move(file)) {}

    void Error(std::string category, std::string where, std::string message);
    void Warning(std::string category, std::string where, std::string message);

    const std::vector<LevelProblem>& problems() const { return problems_; }
    std::vector<LevelProblem> Take() { return std::move(problems_); }

private:
    void Add(LevelProblem::Severity severity, std::string category, std::string where,
             std::string message);

    std::string file_;
    std::vector<LevelProblem> problems_;
};

}  // namespace crumble
