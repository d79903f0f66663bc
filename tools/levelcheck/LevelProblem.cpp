/*
 * Turns one problem into its printed line and gathers a file's problems in the order the checks
 * report them. Error and Warning differ only in severity: both end in Add, which stamps the list's
 * own file on the record.
 */
#include "tools/levelcheck/LevelProblem.h"

namespace crumble {

std::string LevelProblem::Line() const {
    std::string line = file + ": ";
    if (!where.empty()) line += where + ": ";
    line += error() ? "error" : "warning";
    return line + " [" + category + "]: " + message;
}

void ProblemList::Error(std::string category, std::string where, std::string message) {
    Add(LevelProblem::Severity::Error, std::move(category), std::move(where), std::move(message));
}

void ProblemList::Warning(std::string category, std::string where, std::string message) {
    Add(LevelProblem::Severity::Warning, std::move(category), std::move(where), std::move(message));
}

// The strings are moved on into the record, but file_ is copied, because later problems need it
// again.
void ProblemList::Add(LevelProblem::Severity severity, std::string category, std::string where,
                      std::string message) {
    problems_.push_back(
        {severity, std::move(category), file_, std::move(where), std::move(message)});
}

}  // namespace crumble
